/*
 * Reads a SQLite file as raw bytes and pulls out the records shaped like settings rows. ReadRows
 * builds a Pages view of the main file with the log's committed frames laid over it, visits the
 * pages in number order and takes the cells of index b-tree pages. Payload joins a cell with its
 * overflow pages, and ReadRecord turns the bytes into a Row or rejects them. A cell that fails is
 * skipped and the scan goes on, without following links from parent to child. The pages are views
 * into strings owned by Pages, so they last no longer than it does.
 */
#include "engine/platform/StoreSalvage.h"

#include <algorithm>
#include <bit>
#include <fstream>
#include <iterator>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

namespace tv::StoreSalvage {
namespace {
namespace fs = std::filesystem;

// The SQLite file format: https://www.sqlite.org/fileformat2.html
constexpr std::string_view kMagic{"SQLite format 3\0", 16};
constexpr size_t kFileHeader = 100;
constexpr uint8_t kInteriorIndexPage = 2, kLeafIndexPage = 10;  // a table WITHOUT ROWID is an index b-tree
constexpr size_t kWalHeader = 32, kFrameHeader = 24;

// A file that can't be opened gives an empty string, so a missing log needs no case of its own.
std::string ReadFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Does no bounds check: the caller makes sure that at + n stays within bytes. The bytes 0x10 0x00
// give 4096.
uint64_t BigEndian(std::string_view bytes, size_t at, size_t n) {
    uint64_t v = 0;
    for (size_t i = 0; i < n; ++i) v = v << 8 | static_cast<uint8_t>(bytes[at + i]);
    return v;
}

// A variable-length integer at `at`, moving `at` past it; none when it runs off the end.
std::optional<uint64_t> Varint(std::string_view bytes, size_t& at) {
    uint64_t v = 0;
    for (int i = 0; i < 9; ++i, ++at) {
        if (at >= bytes.size()) return std::nullopt;
        const auto b = static_cast<uint8_t>(bytes[at]);
        // The ninth byte gives all eight of its bits, as 8 * 7 + 8 fills the 64; the bytes before
        // it give seven each.
        if (i == 8) {
            ++at;
            return v << 8 | b;
        }
        // The high bit says that another byte follows: 0x81 0x00 gives 1, then 1 << 7 | 0 = 128.
        v = v << 7 | (b & 0x7f);
        if (!(b & 0x80)) {
            ++at;
            return v;
        }
    }
    return std::nullopt;
}

// The pages of the store by number: the main file's, with the log's committed frames over them.
class Pages {
public:
    explicit Pages(const fs::path& path) : file_(ReadFile(path)) {
        if (std::string_view(file_).starts_with(kMagic) && file_.size() >= kFileHeader) {
            const uint64_t size = BigEndian(file_, 16, 2);
            // The two-byte field can't hold 65536, so the format writes that size as 1.
            pageSize_ = size == 1 ? 65536 : static_cast<size_t>(size);
            reserved_ = static_cast<uint8_t>(file_[20]);
        }
        // A header that makes no sense falls back to 4096-byte pages with nothing reserved. The
        // limit on reserved_ also keeps usable() above 256, so the subtractions in Payload and
        // FreePages don't wrap.
        if (pageSize_ < 512 || pageSize_ > 65536 || !std::has_single_bit(pageSize_) ||
            reserved_ >= pageSize_ / 2)
            pageSize_ = 4096, reserved_ = 0;
        // Only whole pages count: a file of 10000 bytes with 4096-byte pages gives pages 1 and 2,
        // and the cut tail is left out.
        for (size_t n = 1; n * pageSize_ <= file_.size(); ++n)
            pages_[static_cast<uint32_t>(n)] = std::string_view(file_).substr((n - 1) * pageSize_, pageSize_);
        LayLog(fs::path(path.string() + "-wal"));
    }

    size_t usable() const { return pageSize_ - reserved_; }
    const std::unordered_map<uint32_t, std::string_view>& all() const { return pages_; }
    // Gives the page without its reserved tail. A number that neither file holds gives none, which
    // is how a broken link ends a chain.
    std::optional<std::string_view> Page(uint64_t n) const {
        auto it = pages_.find(static_cast<uint32_t>(n));
        if (it == pages_.end()) return std::nullopt;
        return it->second.substr(0, usable());
    }

    // The pages on the free list: what they hold is no longer in the store.
    std::unordered_set<uint64_t> FreePages() const {
        std::unordered_set<uint64_t> free;
        auto first = Page(1);
        if (!first || !std::string_view(file_).starts_with(kMagic)) return free;
        // The insert fails on a trunk page already seen, so a free list that loops still ends.
        for (uint64_t trunk = BigEndian(*first, 32, 4); trunk != 0 && free.insert(trunk).second;) {
            auto page = Page(trunk);
            if (!page) break;
            // The leaf count comes from the page and may be garbage, so it is capped at what fits
            // after the two 4-byte fields: 1022 for 4096 usable bytes, the last entry ending at
            // byte 4096.
            const uint64_t leaves = std::min<uint64_t>(BigEndian(*page, 4, 4), usable() / 4 - 2);
            for (uint64_t i = 0; i < leaves; ++i) free.insert(BigEndian(*page, 8 + 4 * i, 4));
            trunk = BigEndian(*page, 0, 4);
        }
        return free;
    }

private:
    void LayLog(const fs::path& walPath) {
        wal_ = ReadFile(walPath);
        const std::string_view wal(wal_);
        // Both log magics pass, as they differ only in the low bit. A log with another page size
        // is ignored, since its frames could not replace pages of this store.
        if (wal.size() < kWalHeader || (BigEndian(wal, 0, 4) | 1) != 0x377f0683 ||
            BigEndian(wal, 8, 4) != pageSize_)
            return;
        const std::string_view salts = wal.substr(16, 8);
        // Frames wait here until the last frame of their commit arrives. Those still waiting at
        // the end of the log belong to an unfinished commit and are dropped with the map.
        std::unordered_map<uint32_t, std::string_view> pending;
        for (size_t at = kWalHeader; at + kFrameHeader + pageSize_ <= wal.size();
             at += kFrameHeader + pageSize_) {
            if (wal.substr(at + 8, 8) != salts) break;  // a frame of an earlier round of the log
            pending[static_cast<uint32_t>(BigEndian(wal, at, 4))] = wal.substr(at + kFrameHeader, pageSize_);
            if (BigEndian(wal, at + 4, 4) == 0) continue;  // not the last frame of a commit
            for (auto& [n, page] : pending) pages_[n] = page;
            pending.clear();
        }
    }

    std::string file_, wal_;
    size_t pageSize_ = 4096;
    size_t reserved_ = 0;
    std::unordered_map<uint32_t, std::string_view> pages_;
};

// The payload of a cell whose size varint starts at `at`, following its overflow pages.
std::optional<std::string> Payload(const Pages& pages, std::string_view page, size_t at) {
    const auto size = Varint(page, at);
    const size_t u = pages.usable();
    if (!size || *size > (1u << 30)) return std::nullopt;
    const size_t p = static_cast<size_t>(*size);
    // How much of an index cell's payload stays on its page.
    const size_t x = (u - 12) * 64 / 255 - 23, m = (u - 12) * 32 / 255 - 23;
    // The split follows the file format, so it must match to the byte. With u = 4096, x is 1002
    // and m is 489: a payload of 5000 gives k = 908, which stays local and leaves 4092 bytes, one
    // full overflow page. A payload of 3000 gives k = 3000, above x, so 489 stay. When p is below
    // m the subtraction wraps, but then local is p and k goes unused.
    const size_t k = m + (p - m) % (u - 4);
    const size_t local = p <= x ? p : (k <= x ? k : m);
    if (at + local > page.size()) return std::nullopt;
    std::string out(page.substr(at, local));
    if (p == local) return out;
    if (at + local + 4 > page.size()) return std::nullopt;
    uint64_t next = BigEndian(page, at + local, 4);
    for (size_t hops = 0; out.size() < p; ++hops) {
        auto overflow = pages.Page(next);
        // A chain longer than the store has pages must loop, so it is given up.
        if (!overflow || hops > pages.all().size()) return std::nullopt;
        // The first four bytes of an overflow page are the number of the next one, so u - 4 are
        // left for data.
        out += overflow->substr(4, std::min(u - 4, p - out.size()));
        next = BigEndian(*overflow, 0, 4);
    }
    return out;
}

// A column of a record by its serial type, read at `at`; none for a type the store never writes.
std::optional<Column> ReadColumn(std::string_view body, size_t& at, uint64_t type) {
    static constexpr size_t kIntBytes[] = {0, 1, 2, 3, 4, 6, 8};
    if (type == 0) return Column{};
    // Types 8 and 9 are the constants 0 and 1 and take no bytes from the body.
    if (type == 8 || type == 9) return Column{static_cast<int64_t>(type - 8)};
    if (type <= 7) {
        const size_t n = type == 7 ? 8 : kIntBytes[type];
        if (at + n > body.size()) return std::nullopt;
        const uint64_t raw = BigEndian(body, at, n);
        at += n;
        if (type == 7) return Column{std::bit_cast<double>(raw)};
        const unsigned shift = static_cast<unsigned>(64 - 8 * n);
        // One byte 0xff gives raw 255 and shift 56, and comes back as -1.
        return Column{static_cast<int64_t>(raw << shift) >> shift};  // sign-extended
    }
    // Odd types from 13 are texts: type 23 is (23 - 13) / 2 = 5 bytes long. Even ones from 12 are
    // blobs and end up at the final nullopt.
    if (type >= 13 && type % 2 == 1) {
        const size_t n = static_cast<size_t>((type - 13) / 2);
        if (at + n > body.size()) return std::nullopt;
        at += n;
        return Column{std::string(body.substr(at - n, n))};
    }
    return std::nullopt;
}

// A record of the store's shape: a text key, an integer kind and a value.
std::optional<Row> ReadRecord(std::string_view record) {
    size_t at = 0;
    const auto headerSize = Varint(record, at);
    if (!headerSize || *headerSize > record.size()) return std::nullopt;
    std::vector<uint64_t> types;
    while (at < *headerSize) {
        auto t = Varint(record, at);
        if (!t) return std::nullopt;
        types.push_back(*t);
    }
    // The types must end just where the header says. A key "volume" of kind 1 with value 5 can
    // have the header 4, 25, 9, 1, then six letters and one byte.
    if (types.size() != 3 || at != *headerSize) return std::nullopt;
    std::vector<Column> columns;
    for (uint64_t t : types) {
        auto c = ReadColumn(record, at, t);
        if (!c) return std::nullopt;
        columns.push_back(std::move(*c));
    }
    const auto* key = std::get_if<std::string>(&columns[0]);
    const auto* kind = std::get_if<int64_t>(&columns[1]);
    // Bytes left over mean that this was no row of the store, so the whole record is refused.
    if (!key || !kind || at != record.size()) return std::nullopt;
    return Row{*key, *kind, std::move(columns[2])};
}

}  // namespace

// A key found in two places gives two rows, in page order; nothing here merges them.
std::vector<Row> ReadRows(const fs::path& path) {
    const Pages pages(path);
    const auto free = pages.FreePages();
    std::vector<uint32_t> order;
    for (auto& [n, page] : pages.all()) order.push_back(n);
    std::sort(order.begin(), order.end());
    std::vector<Row> rows;
    for (uint32_t n : order) {
        if (free.contains(n)) continue;
        const std::string_view page = *pages.Page(n);
        // Page 1 begins with the file header, so its b-tree header comes after it, while cell
        // offsets still count from the page start.
        const size_t header = n == 1 ? kFileHeader : 0;
        const auto type = static_cast<uint8_t>(page[header]);
        // Interior pages are read too: in an index b-tree their cells hold records of their own,
        // not copies of leaf ones.
        if (type != kInteriorIndexPage && type != kLeafIndexPage) continue;
        // An interior page's header is four bytes longer, for its right-most child.
        const size_t cellsAt = header + (type == kLeafIndexPage ? 8 : 12);
        const size_t cells = BigEndian(page, header + 3, 2);
        if (cellsAt + 2 * cells > page.size()) continue;
        for (size_t i = 0; i < cells; ++i) {
            const size_t cell = BigEndian(page, cellsAt + 2 * i, 2);
            // An interior cell starts with its left child's page number.
            const size_t payloadAt = cell + (type == kInteriorIndexPage ? 4 : 0);
            // A cell can't start inside the header or the cell pointers, so such an offset is
            // damage and costs just this cell.
            if (cell < cellsAt + 2 * cells || payloadAt >= page.size()) continue;
            if (auto record = Payload(pages, page, payloadAt))
                if (auto row = ReadRecord(*record)) rows.push_back(std::move(*row));
        }
    }
    return rows;
}

}  // namespace tv::StoreSalvage
