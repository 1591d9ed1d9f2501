/*
 * Declares the client table with its two unique keys, and the file that both CLI and ACLI are
 * built on.
 */
#include "core/data/records/clients.h"

#include "core/data/file_names.h"
#include "core/data/records/key_flags.h"
#include "platform/text/cp1251.h"

namespace core {

using namespace rt::literals;
using rt::asc;
using rt::field;
using rt::key;
using R = Client;

// The field name next to Current is in Cyrillic letters, though it looks like the Latin Max.
// Typing it in Latin would name a different field, one that files already written do not have.
const rt::RecordDecl<Client> clientRecord{
    "CLI",
    {field("ID", &R::ID), field("Name", &R::Name), field("Adress", &R::Adress),
     field("Telephone", &R::Telephone), field("B_Check", &R::B_Check), field("B_Name", &R::B_Name),
     field("B_kcheck", &R::B_kcheck), field("B_BIC", &R::B_BIC), field("B_City", &R::B_City),
     field("INN", &R::INN), field("OKONH", &R::OKONH), field("OKPO", &R::OKPO),
     field("Current", &R::Current), field("Мах"_cp, &R::Max), field("Stop_OP", &R::Stop_OP),
     field("UNal", &R::UNal), field("Memo", &R::Memo)},
    // unique and case-sensitive: names may differ only in letter case
    {key("BY_ID", {asc(&R::ID)}, keys::Primary), key("BY_NAME", {asc(&R::Name)}, keys::UniqueCase)}};

const rt::FileDecl<Client> clientFile{.record = clientRecord, .path = &Cli_file, .owner = true,
                                      .password = &DBPassword, .enciphered = true};
rt::FileRef<Client> CLI{clientFile, "CLI"};
// Uses the same declaration as CLI, so both names lead to one file.
rt::FileRef<Client> ACLI{clientFile, "ACLI"};

}  // namespace core
