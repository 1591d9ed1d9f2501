#pragma once
// The files the version table knows: each with its label there and its current layout
// version, and how a data file is recognised by its path.

#include <optional>
#include <string>
#include <string_view>

namespace core {

struct VersionedFile {
    std::string_view label;        // as the version table knows it ("ASTV")
    const std::string* path;       // the file-name variable
    int currentVersion;
};

// The file whose name variable holds upperPath (compared ignoring case and trailing blanks),
// in the order ACC, CLI, HN, KAS, OOP, RES, STV, BN, HS, IDAUTO, MEM, MN, NData, SEL, STP,
// TTV, USR_, _NData, _S, _T; the first match wins. nullopt for any other path (TempT, the
// version table, files outside the model, an empty path).
std::optional<VersionedFile> identifyFile(std::string_view upperPath);

}  // namespace core
