#pragma once
// Named error codes of the runtime. The numbers are those the program tests and shows; the
// texts belong to error_texts.h.

namespace rt::err {

inline constexpr int None = 0;
inline constexpr int NoFile = 2;                 // file not found
inline constexpr int NoPath = 3;                 // path not found
inline constexpr int TooManyFiles = 4;
inline constexpr int AccessDenied = 5;
inline constexpr int MemoryCorrupted = 7;
inline constexpr int NoMemory = 8;
inline constexpr int EntryNotFound = 30;         // queue entry
inline constexpr int FileLocked = 32;
inline constexpr int RecordNotAvailable = 33;
inline constexpr int NotFound = 35;              // record not found
inline constexpr int BadDataFile = 36;
inline constexpr int FileNotOpen = 37;
inline constexpr int BadKeyFile = 38;
inline constexpr int DuplicateKey = 40;
inline constexpr int RecordHeld = 43;
inline constexpr int BadFileName = 45;
inline constexpr int RebuildKey = 46;
inline constexpr int BadStructure = 47;          // record declaration differs from the file
inline constexpr int NoTransactionFile = 48;
inline constexpr int FileAlreadyOpen = 52;
inline constexpr int BadDbaseHeader = 53;
inline constexpr int NoCreateAttribute = 54;
inline constexpr int TransactionActive = 56;
inline constexpr int BadMemoFile = 57;
inline constexpr int ExclusiveAccess = 63;
inline constexpr int SharingViolation = 64;
inline constexpr int RollbackFailed = 65;
inline constexpr int NoMemoFile = 73;
inline constexpr int BadFieldType = 75;
inline constexpr int BadSortOrder = 76;
inline constexpr int IndexNotAvailable = 77;
inline constexpr int WrongParameterCount = 78;
inline constexpr int TypeNotSupported = 79;
inline constexpr int FunctionNotSupported = 80;
inline constexpr int UnknownDriverError = 81;
inline constexpr int KeyTooLong = 88;
inline constexpr int RecordChanged = 89;         // changed by another station since read
inline constexpr int DriverError = 90;           // see fileErrorCode() / fileErrorText()
inline constexpr int BadExpression = 800;
inline constexpr int UnknownVariable = 801;

}  // namespace rt::err
