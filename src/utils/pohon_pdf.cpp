#include "utils/pohon_pdf.h"

#include <QHash>
#include <QList>
#include <QSet>

#include <zlib.h>

#include <algorithm>
#include <deque>
#include <limits>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

namespace lotwise::pohon_pdf {

namespace {

// The scan's bounds: the objects indexed, the nodes followed, the depth of the tree and the bytes
// of one object read.
constexpr qsizetype kBatasObjek = 1 << 20;
constexpr qsizetype kBatasSimpul = 200000;
constexpr int kBatasKedalaman = 1024;
constexpr std::size_t kJendelaObjek = 4 << 20;
constexpr int kBatasRoot = 16;
// The bytes inflated from one object stream, and from all of them together.
constexpr std::size_t kBatasAliran = 16 << 20;
constexpr std::size_t kBatasAliranTotal = 64 << 20;
// How often the stop flag is looked at: every this many steps of a loop.
constexpr int kLangkahPeriksa = 4096;

bool spasi(char c)
{
    return c == ' ' || c == '\n' || c == '\r' || c == '\t' || c == '\f' || c == '\0';
}

bool pembatas(char c)
{
    return spasi(c) || c == '(' || c == ')' || c == '<' || c == '>' || c == '[' || c == ']' || c == '{' || c == '}' ||
           c == '/' || c == '%';
}

bool angka(char c)
{
    return c >= '0' && c <= '9';
}

void lewatiSpasi(std::string_view s, std::size_t &i)
{
    while (i < s.size()) {
        if (spasi(s[i])) {
            ++i;
        } else if (s[i] == '%') { // a comment runs to the end of its line
            while (i < s.size() && s[i] != '\n' && s[i] != '\r')
                ++i;
        } else {
            break;
        }
    }
}

// A non-negative whole number of at most nine digits at i.
std::optional<int> bacaAngka(std::string_view s, std::size_t &i)
{
    std::size_t j = i;
    int n = 0;
    while (j < s.size() && angka(s[j]) && j - i < 9)
        n = n * 10 + (s[j++] - '0');
    if (j == i || (j < s.size() && angka(s[j])))
        return std::nullopt;
    i = j;
    return n;
}

// "N G R" at i (blanks first): the object number N.
std::optional<int> bacaRujukan(std::string_view s, std::size_t &i)
{
    std::size_t j = i;
    lewatiSpasi(s, j);
    const std::optional<int> nomor = bacaAngka(s, j);
    if (!nomor || j >= s.size() || !spasi(s[j]))
        return std::nullopt;
    lewatiSpasi(s, j);
    if (!bacaAngka(s, j) || j >= s.size() || !spasi(s[j]))
        return std::nullopt;
    lewatiSpasi(s, j);
    if (j >= s.size() || s[j] != 'R' || (j + 1 < s.size() && !pembatas(s[j + 1])))
        return std::nullopt;
    i = j + 1;
    return nomor;
}

// Where each object's body starts (just after "obj"), by object number (the last definition wins,
// as in a file updated incrementally), and where every object header starts, in file order: a
// body ends at the next header at the latest, so that a file whose objects lack "endobj" is not
// read again to its end for every object.
struct Indeks {
    QHash<int, std::size_t> isi;
    std::vector<std::size_t> kepala;
    // Objects packed in compressed object streams, found the first time a number is not among
    // the objects written in the open: their bodies, inflated.
    bool aliranDibaca = false;
    std::deque<QByteArray> aliran;
    QHash<int, std::string_view> dalamAliran;
};

class Berhenti {
public:
    explicit Berhenti(const std::atomic<bool> *tanda)
        : _tanda(tanda)
    {
    }
    // True once the flag is set; looked at every kLangkahPeriksa calls.
    bool sekarang()
    {
        if (!_tanda || ++_langkah % kLangkahPeriksa != 0)
            return _berhenti;
        _berhenti = _berhenti || _tanda->load(std::memory_order_relaxed);
        return _berhenti;
    }

private:
    const std::atomic<bool> *_tanda;
    int _langkah = 0;
    bool _berhenti = false;
};

std::optional<Indeks> indeksObjek(std::string_view s, Berhenti &berhenti)
{
    Indeks indeks;
    QHash<int, std::size_t> &isi = indeks.isi;
    for (std::size_t p = s.find("obj"); p != std::string_view::npos && isi.size() < kBatasObjek;
         p = s.find("obj", p + 3)) {
        if (berhenti.sekarang())
            return std::nullopt;
        if (p == 0 || !spasi(s[p - 1]) || (p + 3 < s.size() && !pembatas(s[p + 3])))
            continue;
        // Backwards over "N G ": the generation, then the number.
        std::size_t i = p;
        while (i > 0 && spasi(s[i - 1]))
            --i;
        const std::size_t akhirGen = i;
        while (i > 0 && angka(s[i - 1]))
            --i;
        if (i == akhirGen || i == 0 || !spasi(s[i - 1]))
            continue;
        while (i > 0 && spasi(s[i - 1]))
            --i;
        const std::size_t akhirNomor = i;
        while (i > 0 && angka(s[i - 1]))
            --i;
        if (i == akhirNomor || (i > 0 && !pembatas(s[i - 1])))
            continue;
        std::size_t j = i;
        const std::optional<int> nomor = bacaAngka(s, j);
        if (nomor && j == akhirNomor) {
            isi.insert(*nomor, p + 3);
            indeks.kepala.push_back(i);
        }
    }
    return indeks;
}

// The body of an object up to its "endobj", the next object's header or the scan's window,
// whichever comes first.
void bacaAliranObjek(std::string_view s, Indeks &indeks);

std::optional<std::string_view> isiObjek(std::string_view s, Indeks &indeks, int nomor)
{
    const auto it = indeks.isi.constFind(nomor);
    if (it == indeks.isi.constEnd()) {
        if (!indeks.aliranDibaca)
            bacaAliranObjek(s, indeks);
        const auto d = indeks.dalamAliran.constFind(nomor);
        if (d == indeks.dalamAliran.constEnd())
            return std::nullopt;
        return *d;
    }
    std::size_t panjang = kJendelaObjek;
    const auto berikut = std::upper_bound(indeks.kepala.begin(), indeks.kepala.end(), *it);
    if (berikut != indeks.kepala.end())
        panjang = std::min(panjang, *berikut - *it);
    std::string_view isi = s.substr(*it, panjang);
    const std::size_t akhir = isi.find("endobj");
    return akhir == std::string_view::npos ? isi : isi.substr(0, akhir);
}

// The position just after the key (a name followed by a delimiter) in a body.
std::optional<std::size_t> cariKunci(std::string_view isi, std::string_view kunci)
{
    for (std::size_t p = isi.find(kunci); p != std::string_view::npos; p = isi.find(kunci, p + 1)) {
        const std::size_t sesudah = p + kunci.size();
        if (sesudah >= isi.size() || pembatas(isi[sesudah]))
            return sesudah;
    }
    return std::nullopt;
}

// The whole number after a key of a dictionary (a direct value only).
std::optional<int> angkaKunci(std::string_view kamus, std::string_view kunci)
{
    std::optional<std::size_t> p = cariKunci(kamus, kunci);
    if (!p)
        return std::nullopt;
    std::size_t i = *p;
    lewatiSpasi(kamus, i);
    return bacaAngka(kamus, i);
}

// The data of a zlib stream, inflated up to `batas` bytes; nothing when it does not inflate.
std::optional<QByteArray> inflate(std::string_view data, std::size_t batas)
{
    z_stream z{};
    if (inflateInit(&z) != Z_OK)
        return std::nullopt;
    QByteArray hasil;
    char potongan[1 << 15];
    z.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(data.data()));
    z.avail_in = uInt(std::min<std::size_t>(data.size(), std::numeric_limits<uInt>::max()));
    int r = Z_OK;
    while (r == Z_OK) {
        z.next_out = reinterpret_cast<Bytef *>(potongan);
        z.avail_out = sizeof potongan;
        r = ::inflate(&z, Z_NO_FLUSH);
        if (r != Z_OK && r != Z_STREAM_END)
            break;
        hasil.append(potongan, qsizetype(sizeof potongan - z.avail_out));
        if (std::size_t(hasil.size()) > batas) {
            r = Z_MEM_ERROR;
            break;
        }
        if (r == Z_OK && z.avail_in == 0 && z.avail_out != 0)
            break; // the data ends before the stream does: what came out is kept
    }
    inflateEnd(&z);
    if (r != Z_OK && r != Z_STREAM_END)
        return hasil.isEmpty() || r == Z_MEM_ERROR ? std::nullopt : std::optional<QByteArray>(hasil);
    return hasil;
}

// Every object stream written in the open (/Type /ObjStm, unfiltered or /FlateDecode) is
// inflated within the bounds, and the objects in it indexed by number; the first definition of
// a number is kept. Damaged streams are passed over.
void bacaAliranObjek(std::string_view s, Indeks &indeks)
{
    indeks.aliranDibaca = true;
    std::size_t total = 0;
    for (auto it = indeks.isi.cbegin(); it != indeks.isi.cend(); ++it) {
        std::size_t panjang = kJendelaObjek;
        const auto berikut = std::upper_bound(indeks.kepala.begin(), indeks.kepala.end(), *it);
        if (berikut != indeks.kepala.end())
            panjang = std::min(panjang, *berikut - *it);
        const std::string_view badan = s.substr(*it, panjang);
        const std::size_t awalAliran = badan.find("stream");
        if (awalAliran == std::string_view::npos)
            continue;
        const std::string_view kamus = badan.substr(0, awalAliran);
        const std::optional<std::size_t> tipe = cariKunci(kamus, "/Type");
        if (!tipe || kamus.substr(*tipe).find("/ObjStm") > 2)
            continue;
        const std::optional<int> n = angkaKunci(kamus, "/N");
        const std::optional<int> pertama = angkaKunci(kamus, "/First");
        if (!n || !pertama || *n <= 0)
            continue;
        const std::optional<std::size_t> filter = cariKunci(kamus, "/Filter");
        const bool flate = filter && kamus.substr(*filter).find("/FlateDecode") <= 2;
        if (filter && !flate)
            continue;
        std::size_t mulai = awalAliran + 6;
        if (mulai < badan.size() && badan[mulai] == '\r')
            ++mulai;
        if (mulai < badan.size() && badan[mulai] == '\n')
            ++mulai;
        std::string_view data = badan.substr(std::min(mulai, badan.size()));
        if (const std::optional<int> len = angkaKunci(kamus, "/Length"); len && std::size_t(*len) <= data.size())
            data = data.substr(0, std::size_t(*len));
        else if (const std::size_t akhir = data.find("endstream"); akhir != std::string_view::npos)
            data = data.substr(0, akhir);
        std::optional<QByteArray> isi =
            flate ? inflate(data, std::min(kBatasAliran, kBatasAliranTotal - total))
                  : std::optional<QByteArray>(QByteArray(data.data(), qsizetype(data.size())));
        if (!isi)
            continue;
        total += std::size_t(isi->size());
        indeks.aliran.push_back(std::move(*isi));
        const std::string_view teks(indeks.aliran.back().constData(), std::size_t(indeks.aliran.back().size()));
        // The header: N pairs of object number and offset from /First.
        std::vector<std::pair<int, std::size_t>> pasangan;
        std::size_t i = 0;
        for (int k = 0; k < *n && k < kBatasObjek; ++k) {
            lewatiSpasi(teks, i);
            const std::optional<int> nomor = bacaAngka(teks, i);
            lewatiSpasi(teks, i);
            const std::optional<int> ofset = bacaAngka(teks, i);
            if (!nomor || !ofset)
                break;
            pasangan.push_back({*nomor, std::size_t(*pertama) + std::size_t(*ofset)});
        }
        for (std::size_t k = 0; k < pasangan.size(); ++k) {
            const std::size_t dari = pasangan[k].second;
            const std::size_t sampai = k + 1 < pasangan.size() ? pasangan[k + 1].second : teks.size();
            if (dari >= sampai || sampai > teks.size() || indeks.dalamAliran.contains(pasangan[k].first))
                continue;
            indeks.dalamAliran.insert(pasangan[k].first, teks.substr(dari, sampai - dari));
        }
        if (total >= kBatasAliranTotal)
            break;
    }
}

// The references of an array at i: "[1 0 R 2 0 R]". Anything else inside is stepped over.
QList<int> bacaDaftarRujukan(std::string_view s, std::size_t i)
{
    QList<int> hasil;
    lewatiSpasi(s, i);
    if (i >= s.size() || s[i] != '[')
        return hasil;
    ++i;
    while (i < s.size()) {
        lewatiSpasi(s, i);
        if (i >= s.size() || s[i] == ']')
            break;
        if (const std::optional<int> r = bacaRujukan(s, i)) {
            hasil.append(*r);
            continue;
        }
        ++i;
        while (i < s.size() && !pembatas(s[i]))
            ++i;
    }
    return hasil;
}

// The kids of a page tree node: its /Kids array, written in place or as a reference to one.
QList<int> anak(std::string_view s, Indeks &indeks, std::string_view isi)
{
    const std::optional<std::size_t> p = cariKunci(isi, "/Kids");
    if (!p)
        return {};
    std::size_t i = *p;
    if (const std::optional<int> r = bacaRujukan(isi, i)) {
        const std::optional<std::string_view> larik = isiObjek(s, indeks, *r);
        return larik ? bacaDaftarRujukan(*larik, 0) : QList<int>();
    }
    return bacaDaftarRujukan(isi, *p);
}

// The /Pages reference of a catalog's body.
std::optional<int> halamanKatalog(std::string_view isi)
{
    const std::optional<std::size_t> k = cariKunci(isi, "/Pages");
    if (!k)
        return std::nullopt;
    std::size_t j = *k;
    return bacaRujukan(isi, j);
}

// The page tree's roots: /Pages of the catalog named by the last /Root that is a reference. When
// no /Root leads to a catalog (a damaged trailer or reference, a catalog missing), the PDF
// library rebuilds the file from its objects and takes a catalog it finds there, so then the
// trees of the catalogs written in the file (at most kBatasRoot of them, in file order) are the
// roots.
QList<int> akarHalaman(std::string_view s, Indeks &indeks, Berhenti &henti)
{
    std::size_t p = s.size();
    for (int coba = 0; coba < kBatasRoot && p > 0; ++coba) {
        p = s.rfind("/Root", p - 1);
        if (p == std::string_view::npos)
            break;
        std::size_t i = p + 5;
        const std::optional<int> katalog = bacaRujukan(s, i);
        if (!katalog)
            continue;
        const std::optional<std::string_view> isi = isiObjek(s, indeks, *katalog);
        const std::optional<int> akar = isi ? halamanKatalog(*isi) : std::nullopt;
        if (akar)
            return {*akar};
        break;
    }
    // The objects the index keeps (the last definition of each number), in file order.
    std::vector<std::pair<std::size_t, int>> objek;
    objek.reserve(std::size_t(indeks.isi.size()));
    for (auto it = indeks.isi.cbegin(); it != indeks.isi.cend(); ++it)
        objek.emplace_back(it.value(), it.key());
    std::sort(objek.begin(), objek.end());
    QList<int> akar;
    for (const std::pair<std::size_t, int> &o : objek) {
        const int nomor = o.second;
        if (henti.sekarang() || akar.size() >= kBatasRoot)
            break;
        const std::optional<std::string_view> isi = isiObjek(s, indeks, nomor);
        if (!isi)
            continue;
        const std::optional<std::size_t> tipe = cariKunci(*isi, "/Type");
        if (!tipe || isi->substr(*tipe).find("/Catalog") > 2)
            continue;
        if (const std::optional<int> r = halamanKatalog(*isi); r && !akar.contains(*r))
            akar.append(*r);
    }
    return akar;
}

// Whether the tree from `akar` reaches a node a second time; nothing when told to stop.
std::optional<bool> pohonBerulang(std::string_view s, Indeks &indeks, int akar, Berhenti &henti)
{
    QSet<int> dilihat;
    QList<std::pair<int, int>> tumpukan{{akar, 0}}; // node, depth
    while (!tumpukan.isEmpty()) {
        if (henti.sekarang())
            return std::nullopt;
        const auto [nomor, dalam] = tumpukan.takeLast();
        if (dilihat.contains(nomor))
            return true;
        if (dilihat.size() >= kBatasSimpul || dalam > kBatasKedalaman)
            return false;
        dilihat.insert(nomor);
        const std::optional<std::string_view> isi = isiObjek(s, indeks, nomor);
        if (!isi)
            continue;
        const QList<int> kids = anak(s, indeks, *isi);
        for (auto it = kids.crbegin(); it != kids.crend(); ++it)
            tumpukan.append({*it, dalam + 1});
        if (tumpukan.size() > kBatasSimpul)
            return false;
    }
    return false;
}

} // namespace

bool berulang(const QByteArray &pdf)
{
    return berulang(pdf, nullptr).value_or(false);
}

std::optional<bool> berulang(const QByteArray &pdf, const std::atomic<bool> *berhenti)
{
    Berhenti henti(berhenti);
    const std::string_view s(pdf.constData(), std::size_t(pdf.size()));
    std::optional<Indeks> indeks = indeksObjek(s, henti);
    if (!indeks)
        return std::nullopt;
    for (const int akar : akarHalaman(s, *indeks, henti)) {
        const std::optional<bool> hasil = pohonBerulang(s, *indeks, akar, henti);
        if (!hasil || *hasil)
            return hasil;
    }
    if (henti.sekarang())
        return std::nullopt;
    return false;
}

} // namespace lotwise::pohon_pdf
