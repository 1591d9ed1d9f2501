#pragma once
// Keyed record files as the program declares and uses them.
//
//   std::string StvFile = ".\\Stv.tps";     // filled at start-up
//   std::string DBPassword;
//   const rt::FileDecl<Goods> stvDecl{.record = goodsDecl, .path = &StvFile,
//                                     .owner = true, .password = &DBPassword};
//   rt::FileRef<Goods> STV{stvDecl, "STV"};
//   rt::FileRef<Goods> ASTV{stvDecl, "ASTV"};     // alias: own buffer and position
//
//   STV.open(); STV->ID = 12; STV.get("BY_ID"); STV->Name = "..."; STV.put();
//
// A FileRef is a global object; every operation acts on the calling program thread's
// instance of it (rt::perThread), which holds its own record buffer, open state, current
// record, key order and position. The buffer belongs to the thread, not to the open file: it
// keeps its record across close and reopen. Every operation returns 0 or the error code and
// leaves the same in the thread's error state (rt::errorCode()).
//
// The path variable is read at open time, in the program's form (".\Stv.tps", resolved with
// rt::resolvePath). "File.upg\!Version" names the table Version inside File.upg; otherwise the
// table has the record declaration's name. Several tables may share one file.
//
// Rules of the operations:
// - open: 2 when the file or its table is missing, 52 when this instance is open already
//   (it stays open), 47 when the stored layout differs from the declaration, 5 when the
//   file carries an owner password and another one is given, 46 when its keys were built
//   under another collation (buildKeys mends it), 36 for a file that is not a data file,
//   32 when it stays busy, 90 for other failures (driver code and text in the error state).
//   Access mode: the low nibble 0 reads only (writes fail with 5), 1 or 2 reads and writes;
//   the sharing bits are kept for later locks. The file is created when missing only when
//   asked (createIfMissing).
// - create: a new empty table under the declared layout (the file is made when missing; an
//   existing table of that name is replaced). The instance need not be open.
// - setOrder(key): next reads from the first record, previous from the last.
//   setOrderAt(key): positions at the key value in the buffer. Trailing components that are
//   blank (zero, spaces) are left out, so next reads the first record whose leading
//   components equal the given ones (or the first after them), whatever the direction of
//   the components; previous reads the last record with those leading components (or the
//   last before them). setOrderAt(key, n) gives the number of leading components itself.
//   setStoredOrder(): by row id (the order of adding).
// - next/previous: 33 past either end; after 33 the other direction reads from that end.
//   Reads ahead a block of rows; a write of this process to the file drops the block.
//   Records written by other processes since the block was read show on the next block.
// - get(key): the first record (in key order) whose key equals the buffer's value; 35 when
//   none. getAt(position): 35 when the record is gone. Both make the record current and
//   move the position there (in the current order).
// - position(): opaque bytes (16, at most 512) naming the current record; equal for the
//   same record of the same table, and the positions of one table compare as bytes in the
//   order the records are stored. Empty when there is no current record.
// - add: 40 on a unique key clash (the error text ends with the key, e.g. "STV:BY_NAME");
//   the new record becomes current. put: writes the buffer over the current record (33 when
//   there is none, 35 when it was deleted meanwhile). erase: deletes the current record.
// - empty: deletes every record. buildKeys: recomputes every key and rebuilds the indexes.
// - remove/rename: act on the database file (a "\!" name removes its table only); 52 while
//   this thread has it open, 2 when missing.
// - watch: from now on every read of this instance (next, previous, get, getAt) remembers
//   the record as stored; a put of that record fails with 89 when the stored row no longer
//   holds what was read (another program thread, another station, or another instance such
//   as an alias wrote it meanwhile) and writes nothing. This instance's own later reads,
//   adds and puts refresh the remembered record. The watch lasts until close.
// - hold(seconds): the next read of this instance (successful or not) also holds the record
//   it reads, waiting up to `seconds` while another instance (of any thread or station)
//   holds it, then failing with 43; the record is read and current all the same. A hold
//   lasts until release, the hold of another record by this instance, or close. Holds
//   exclude holds only: reads and writes of a held record go on.
// - lock(seconds): an exclusive lock of the table, waiting up to `seconds` while another
//   instance holds the lock, then 32. unlock gives it back (0 also when nothing is held).
//   A lock taken inside a transaction of this thread ends with its commit or rollback;
//   every lock and hold ends with close. Locks exclude locks only, like holds, and are seen
//   across threads and stations; a station that stops frees its holds and locks.
// - pack: rebuilds the database file in the least space (5 read-only, 56 inside a
//   transaction, 32 when it stays busy).
// - openTemporary(removeOnClose): creates the file under the path variable's name and opens
//   it for reading and writing; 5 when a file of that name exists (nothing is touched), 3
//   when its folder is missing. With removeOnClose the file goes when the instance is
//   closed (or its thread ends), unless another instance of the thread still has it open.
// - BLOB fields of the current record as stored (blobSize, blobRead, blobWrite by field
//   name): 75 for a field that is not a BLOB, 33 without a current record, 35 when it was
//   deleted. blobRead gives the bytes of [offset, offset+n) that exist (none past the end);
//   blobWrite writes bytes at offset into the stored record, growing it with zero bytes
//   when the range ends past it, and makes the same change in the buffer. MEMO fields are
//   read and written with the record.
// - image/setImage: the buffer's fixed byte image (record_decl.h); setImage fails with 36
//   for an image of another size or with an invalid DECIMAL.
// - Transactions: transaction.h.

#include <chrono>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/numeric/types.h"
#include "platform/store/record_decl.h"

namespace rt {

namespace store {
class FileInstance;
}

template <class T>
struct FileDecl {
    const RecordDecl<T>& record;
    const std::string* path = nullptr;      // the file-name variable
    bool owner = false;                     // opened with the owner password
    const std::string* password = nullptr;  // the password variable (cp1251)
    bool enciphered = false;                // pages stored enciphered with the password
};

struct KeyId {
    int index = -1;
};

class FileBase {
public:
    static constexpr int kReadWriteDenyNone = 0x42;

    FileBase(const FileBase&) = delete;
    FileBase& operator=(const FileBase&) = delete;
    ~FileBase();

    const std::string& label() const { return label_; }
    const RecordLayout& layout() const { return *layout_; }
    KeyId key(std::string_view name) const { return {layout_->keyIndex(name)}; }
    bool isOpen() const;

    int open(int mode = kReadWriteDenyNone, bool createIfMissing = false);
    int create();
    int close();
    int flush();
    int remove();
    int rename(std::string_view newPath);
    Long records();

    void clear();  // the buffer to its blank state

    int setOrder(KeyId key);
    int setOrderAt(KeyId key);
    int setOrderAt(KeyId key, std::size_t components);
    int setStoredOrder();
    int resetTo(std::string_view position);  // next reads the record at position
    int next();
    int previous();

    int get(KeyId key);
    int getAt(std::string_view position);
    std::string position() const;

    int add();
    int put();
    int erase();
    int empty();
    int buildKeys();

    int watch();
    int hold(int waitSeconds = 0);
    int release();
    int lock(int waitSeconds = 0);
    int unlock();
    int pack();
    int openTemporary(bool removeOnClose = true);

    int blobSize(std::string_view field, std::int64_t& size);
    int blobRead(std::string_view field, std::size_t offset, std::size_t n, std::string& out);
    int blobWrite(std::string_view field, std::size_t offset, std::string_view bytes);

    std::string image() const;
    // The buffer's field as text (numbers in plain decimal); nullopt for an unknown field.
    std::optional<std::string> fieldText(std::string_view field, std::uint32_t element = 1) const;
    int setImage(std::string_view bytes);

    // By key name (case ignored); an unknown key fails with 76.
    int setOrder(std::string_view keyName) { return setOrder(named(keyName)); }
    int setOrderAt(std::string_view keyName) { return setOrderAt(named(keyName)); }
    int get(std::string_view keyName) { return get(named(keyName)); }

    // The database file this instance uses now (resolved), for transactions.
    std::string filePath() const;

protected:
    FileBase(const RecordLayout& layout, std::string label, const std::string* path, bool owner,
             const std::string* password, bool enciphered);
    void* buffer() const;

private:
    friend class store::FileInstance;
    store::FileInstance& instance() const;
    KeyId named(std::string_view name) const { return {layout_->keyIndex(name)}; }

    const RecordLayout* layout_;
    std::string label_;
    const std::string* path_;
    bool owner_;
    const std::string* password_;
    bool enciphered_;
    std::size_t id_;
};

template <class T>
class FileRef final : public FileBase {
public:
    FileRef(const FileDecl<T>& decl, std::string label)
        : FileBase(decl.record, std::move(label), decl.path, decl.owner, decl.password, decl.enciphered) {}

    T& rec() const { return *static_cast<T*>(buffer()); }
    T* operator->() const { return &rec(); }
    T& operator*() const { return rec(); }
};

}  // namespace rt
