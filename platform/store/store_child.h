#pragma once
// The files shared by the store's multi-process tests and their child program: replicas of
// goods, waybill line, waybill header and client records, each in its own file of a folder.

#include <string>

#include "platform/store/file_ref.h"

namespace rt::store::child {

struct Goods {
    Long ID;
    String<40> Name;
    DecimalField<9, 3> Ost;
};
inline const RecordDecl<Goods> goodsDecl{
    "STV",
    {field("ID", &Goods::ID), field("Name", &Goods::Name), field("Ost", &Goods::Ost)},
    {key("BY_ID", {asc(&Goods::ID)}, {.unique = true, .primary = true, .optional = true, .noCase = true})}};

struct Line {
    Long ID;
    Long ID_HN;
    Long ID_Tov;
    DecimalField<9, 3> Kol;
    DecimalField<11, 2> Sum;
};
inline const RecordDecl<Line> lineDecl{
    "NData",
    {field("ID", &Line::ID), field("ID_HN", &Line::ID_HN), field("ID_Tov", &Line::ID_Tov), field("Kol", &Line::Kol),
     field("Sum", &Line::Sum)},
    {key("BY_ID", {asc(&Line::ID)}, {.unique = true, .primary = true, .optional = true, .noCase = true}),
     key("BY_HN", {asc(&Line::ID_HN)}, {.optional = true, .noCase = true})}};

struct Header {
    Long ID;
    DecimalField<13, 2> Total;
    Long Lines;
};
inline const RecordDecl<Header> headerDecl{
    "HN",
    {field("ID", &Header::ID), field("Total", &Header::Total), field("Lines", &Header::Lines)},
    {key("BY_ID", {asc(&Header::ID)}, {.unique = true, .primary = true, .optional = true, .noCase = true})}};

struct Client {
    Long ID;
    String<40> Name;
    Array1<DecimalField<13, 2>, 20> Current;
    Long Count;
};
inline const RecordDecl<Client> clientDecl{
    "CLI",
    {field("ID", &Client::ID), field("Name", &Client::Name), field("Current", &Client::Current),
     field("Count", &Client::Count)},
    {key("BY_ID", {asc(&Client::ID)}, {.unique = true, .primary = true, .optional = true, .noCase = true}),
     key("BY_NAME", {asc(&Client::Name)}, {.unique = true, .optional = true})}};

// The password of the enciphered files in the child's environment (none: all in the clear).
inline constexpr const char* kPasswordVariable = "RT_STORE_CHILD_PASSWORD";
// A sale child fails one write or sync in about every so many (none when unset).
inline constexpr const char* kFaultsVariable = "RT_STORE_CHILD_FAULTS";

// The four files of one folder, opened by one program thread. With a password the goods,
// lines and clients are enciphered and the headers stay in the clear.
struct SaleFiles {
    explicit SaleFiles(const std::string& dir, std::string password = {})
        : goodsPath(dir + "/Stv.tps"), linePath(dir + "/NData.tps"), headerPath(dir + "/Hn.tps"),
          clientPath(dir + "/Cli.tps"), password(std::move(password)) {}
    std::string goodsPath, linePath, headerPath, clientPath, password;
    FileDecl<Goods> goodsFile{.record = goodsDecl, .path = &goodsPath, .password = &password, .enciphered = true};
    FileDecl<Line> lineFile{.record = lineDecl, .path = &linePath, .password = &password, .enciphered = true};
    FileDecl<Header> headerFile{.record = headerDecl, .path = &headerPath};
    FileDecl<Client> clientFile{.record = clientDecl, .path = &clientPath, .password = &password, .enciphered = true};
    FileRef<Goods> STV{goodsFile, "STV"};
    FileRef<Line> ND{lineFile, "ND"};
    FileRef<Header> HN{headerFile, "HN"};
    FileRef<Client> CLI{clientFile, "CLI"};

    int open(bool create = false) {
        for (FileBase* f : all())
            if (int rc = f->open(FileBase::kReadWriteDenyNone, create)) return rc;
        return 0;
    }
    void close() {
        for (FileBase* f : all()) f->close();
    }
    std::vector<FileBase*> all() { return {&STV, &ND, &HN, &CLI}; }
};

inline constexpr int kGoods = 10, kHeaders = 4, kClients = 3;
inline constexpr int kStartStock = 100000;

}  // namespace rt::store::child
