#pragma once
// The numbers of the standard messages (core/standard_message.h), by what they report.
//
//     core::StandardMessage(core::Msg::ReadFailed, "CLI");

namespace core::Msg {

inline constexpr long WrongLayout = 1;          // file does not match its declaration; ends
inline constexpr long BadKeyFile = 2;           // rebuild the keys? No ends
inline constexpr long KeyRebuildFailed = 3;     // ends
inline constexpr long CreateFailed = 4;         // ends
inline constexpr long CreatedOpenFailed = 5;    // ends
inline constexpr long NotBuilt = 6;             // the procedure is not built yet
inline constexpr long KeySearchFailed = 7;
inline constexpr long MustBeBelow = 8;          // range: Text1 below Text2
inline constexpr long MustBeAbove = 9;
inline constexpr long MustBeBetween = 10;
inline constexpr long MustBeInFile = 11;
inline constexpr long LinkedFieldsRestored = 12;
inline constexpr long LinkedRecordKept = 13;
inline constexpr long InsertFailed = 14;
inline constexpr long UpdateFailed = 15;        // Text1: the file
inline constexpr long ChangeFailedRetry = 16;   // Yes, No, Cancel
inline constexpr long EraseFailed = 17;         // Text1: the file
inline constexpr long DeleteFailedRetry = 18;   // Yes, No, Cancel
inline constexpr long InsertNotAllowed = 19;
inline constexpr long ChangeNotAllowed = 20;
inline constexpr long DeleteNotAllowed = 21;
inline constexpr long CreateNotAllowed = 22;    // ends
inline constexpr long CancelEditing = 23;       // Yes, No
inline constexpr long DuplicateKey = 24;        // Text1: the key's caption
inline constexpr long AutoNumberFailed = 25;
inline constexpr long LoadFailed = 26;
inline constexpr long CancelLoad = 27;
inline constexpr long LoadedNoText = 28;
inline constexpr long EndOfFile = 29;           // Text1 "Вниз": the end, else the beginning
inline constexpr long OpenFailed = 30;          // Text1: the file
inline constexpr long WriteFailed = 31;         // Text1 "Put": a write, else a delete
inline constexpr long ConfirmDelete = 32;       // OK, Cancel
inline constexpr long SaveChanges = 33;         // Yes, No, Cancel
inline constexpr long TransactionFailed = 34;   // Text1 the transaction, Text2 the file
inline constexpr long ReadFailed = 35;          // Text1: the file
inline constexpr long ListOpenFailed = 36;
inline constexpr long RecordAdded = 37;         // Yes, No
inline constexpr long ChangedElsewhere = 38;

}  // namespace core::Msg
