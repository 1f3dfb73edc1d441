// Mortgage files: the steps of each file with its progress, next step and state, the units of
// the signing views, the picker options, and the bodies of the step and signing saves.
#include "models/proses_kpr.h"

#include "utils/format.h"
#include "utils/json.h"

#include <QStringList>

#include <algorithm>
#include <cmath>

namespace lotwise {

namespace bj = boost::json;

namespace {

QString _s(const Baris &b, std::string_view k)
{
    return baca::s(b, k);
}

qint64 _i(const Baris &b, std::string_view k)
{
    return baca::i(b, k);
}

std::optional<QDateTime> _t(const Baris &b, std::string_view k)
{
    return baca::tPotong(b, k);
}

// The value's text (as _s reads it) equals `harap`, an ASCII text without blanks at its ends.
// A JSON string of ASCII is compared in place, trimmed of ASCII white space, which is what
// trimming does to ASCII; anything else goes through _s. The step reads are the hot path of a
// list of thousands of files, redrawn as the user types.
bool sama(const Baris &b, std::string_view k, std::string_view harap)
{
    // A missing key and a JSON null both count as empty text, so sama(e, "pkp_id", "") holds for
    // an entry without that key as well as for one whose id is "".
    const bj::value *v = b.nilai(k);
    if (!v || v->is_null())
        return harap.empty();
    if (v->is_string()) {
        std::string_view t(v->get_string().data(), v->get_string().size());
        // A single byte of 0x80 or more sends the whole string to the slow way below: it may be
        // part of a blank outside ASCII, which trimming byte by byte would not recognise.
        if (std::all_of(t.begin(), t.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; })) {
            const auto putih = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
            // The emptiness test comes first because front() and back() are undefined on an empty
            // view. " 1 " shrinks to "1", and a string of nothing but blanks shrinks to "" and
            // then equals an empty harap.
            while (!t.empty() && putih(t.front()))
                t.remove_prefix(1);
            while (!t.empty() && putih(t.back()))
                t.remove_suffix(1);
            return t == harap;
        }
    }
    // Reading harap as Latin-1 is right only because it is ASCII; a caller passing UTF-8 text with
    // other letters would compare the wrong characters.
    return baca::s(v) == QLatin1StringView(harap.data(), qsizetype(harap.size()));
}

// A whole number: a JSON integer as it is, anything else through _i.
qint64 angka(const Baris &b, std::string_view k)
{
    const bj::value *v = b.nilai(k);
    if (v && v->is_int64())
        return v->get_int64();
    return _i(b, k);
}

QString bukanStrip(const QString &s)
{
    return s == u"-" ? QString() : s;
}

QString gabungKecil(const QStringList &bagian)
{
    // An empty part keeps its place between the blanks, so "A", "" and "B" give "a  b" with two
    // blanks in the middle.
    return bagian.join(u' ').toLower();
}

// The value as received: the JSON value itself, null when the key is missing.
bj::value apaAdanya(const Baris &b, std::string_view kunci)
{
    const bj::value *v = b.nilai(kunci);
    return v ? *v : bj::value(nullptr);
}

bj::value teksJson(const QString &s)
{
    return bj::value(json::keString(s));
}

QString tulisDaftar(bj::object satu)
{
    // The saves send their one record as an array of one object, so the text has the form [{…}].
    // Moving satu and then the array hands the tree on without a deep copy, which matters for a
    // file with hundreds of steps.
    bj::array a;
    a.emplace_back(std::move(satu));
    return QString::fromStdString(json::tulis(bj::value(std::move(a))));
}

// The keys of a step as a save sends it back, in that order.
constexpr std::string_view kKunciTahap[] = {
    "pkp_urut", "pkp_id",  "pkpd_chek",   "pkpd_tgl", "pkpd_ket",          "pkp_ket",   "pkp_no",
    "pkp_stat", "pkp_hsl", "pkp_late_hr", "pkp_hr",   "tgl_real_proses_1", "selisih_hr"};

} // namespace

// ---- StatusKpr

QString labelStatusKpr(StatusKpr status)
{
    // The switch has no default, so a compiler can warn when a new state lacks a label. The empty
    // text after it is reached only by a value outside the enum.
    switch (status) {
    case StatusKpr::belum:
        return QStringLiteral("Belum Proses");
    case StatusKpr::proses:
        return QStringLiteral("Sedang Proses");
    case StatusKpr::telat:
        return QStringLiteral("Terlambat");
    case StatusKpr::ditolak:
        return QStringLiteral("Ditolak");
    case StatusKpr::akad:
        return QStringLiteral("Sudah Akad");
    }
    return QString();
}

const QList<StatusKpr> &daftarStatusKpr()
{
    // Built at the first call and shared from then on, which is why a reference to it can be
    // returned. A new state must be added here by hand.
    static const QList<StatusKpr> semua{StatusKpr::belum, StatusKpr::proses, StatusKpr::telat, StatusKpr::ditolak,
                                        StatusKpr::akad};
    return semua;
}

// ---- TahapKpr

QString TahapKpr::id() const
{
    return _s(data, "pkp_id");
}
QString TahapKpr::nama() const
{
    return _s(data, "pkp_nm");
}
qint64 TahapKpr::urut() const
{
    return angka(data, "pkp_urut");
}
bool TahapKpr::selesai() const
{
    return sama(data, "pkp_stat", "1");
}
std::optional<QDateTime> TahapKpr::tanggal() const
{
    return _t(data, "pkpd_tgl");
}
qint64 TahapKpr::targetHari() const
{
    return _i(data, "pkp_hr");
}
std::optional<QDateTime> TahapKpr::acuan() const
{
    return _t(data, "tgl_real_proses_1");
}
qint64 TahapKpr::selisihHari() const
{
    return _i(data, "selisih_hr");
}
bool TahapKpr::telat() const
{
    return sama(data, "is_telat", "1");
}
QString TahapKpr::hasilId() const
{
    return _s(data, "pkp_hsl");
}
QString TahapKpr::hasil() const
{
    return bukanStrip(_s(data, "pkp_hsl_nm"));
}
bool TahapKpr::ditolak() const
{
    return sama(data, "pkp_hsl", "2");
}
QString TahapKpr::keterangan() const
{
    // The fallback to pkpd_ket depends on pkp_ket being empty, and "-" is not empty: with pkp_ket
    // "-" the result is "" whatever pkpd_ket holds.
    const QString ket = _s(data, "pkp_ket");
    return bukanStrip(ket.isEmpty() ? _s(data, "pkpd_ket") : ket);
}
bool TahapKpr::penanda() const
{
    return sama(data, "pkp_id", "9");
}
bool TahapKpr::sp3k() const
{
    // The marker is ruled out first because its own name may mention SP3K. If it counted as an
    // SP3K step, tahapTampil would take it as the reason to hide itself.
    return !penanda() && nama().toUpper().contains(u"SP3K");
}
bool TahapKpr::dihitung() const
{
    return !sama(data, "pkp_id", "5") && !sama(data, "pkp_id", "6") && !penanda();
}
bool TahapKpr::akad() const
{
    return sama(data, "pkp_id", "7");
}

// ---- ProsesKpr

ProsesKpr::ProsesKpr(Baris row)
    : data(std::move(row))
{
    // Read from data and not from row, which has been moved from by now. Without an items array
    // the record keeps its defaults: no steps, 0 percent and the state belum.
    const bj::value *items = data.nilai("items");
    if (!items || !items->is_array())
        return;
    const bj::array &daftar = items->get_array();
    struct Calon {
        qint64 urut;
        Baris entri;
        bool bernama;
    };
    std::vector<Calon> calon;
    calon.reserve(std::min(daftar.size(), std::size_t(kpr::kMaksTahap)));
    for (const bj::value &v : daftar) {
        if (!v.is_object())
            continue;
        Baris e(data.bagikan(), &v.get_object());
        // Entries without a usable id are dropped before the bound is tested, so they neither use
        // up room nor mark the file as cut short.
        if (sama(e, "pkp_id", "") || sama(e, "pkp_id", "0"))
            continue;
        // The test runs before an entry is added, so exactly 500 entries with an id are a complete
        // file and the 501st sets the flag. The bound applies in the order received, before
        // sorting, so the entries kept are the first ones received and not those with the lowest
        // pkp_urut.
        if (qsizetype(calon.size()) >= kpr::kMaksTahap) {
            _terpotong = true;
            break;
        }
        // Both values are taken while e still holds its entry, since the next statement moves it
        // away. Keeping the number also spares the sort from reading the JSON at every comparison.
        const qint64 urut = angka(e, "pkp_urut");
        const bool bernama = !sama(e, "pkp_nm", "");
        calon.push_back({urut, std::move(e), bernama});
    }
    // The sort must be stable: steps with equal pkp_urut keep the order in which they were
    // received, and the last done and next step depend on that order.
    std::stable_sort(calon.begin(), calon.end(), [](const Calon &a, const Calon &b) { return a.urut < b.urut; });
    _entri.reserve(qsizetype(calon.size()));
    _tahap.reserve(qsizetype(calon.size()));
    for (Calon &c : calon) {
        // The copy for _tahap has to come before the move into _entri, which leaves c.entri
        // without its content. An entry without a name goes into _entri alone: it is not shown or
        // counted, yet a save still sends it back.
        if (c.bernama)
            _tahap.append(TahapKpr(c.entri));
        _entri.append(std::move(c.entri));
    }
    // Worked out last, because the summary stores indexes into the finished _tahap; a later change
    // to that list would make them point at other steps.
    _ringkas = hitungRingkas(_tahap);
}

QString ProsesKpr::kunci() const
{
    const QString id = arkonId();
    // The prefix keeps the two kinds of id apart: booking 12 without a contract gives "b12", while
    // contract 12 gives "12".
    if (id.isEmpty() || id == u"0")
        return QStringLiteral("b") + bookId();
    return id;
}
QString ProsesKpr::arkonId() const
{
    return _s(data, "arkon_id");
}
QString ProsesKpr::bookId() const
{
    return _s(data, "book_id");
}
std::optional<QDateTime> ProsesKpr::tanggalBooking() const
{
    return _t(data, "book_tgl");
}
QString ProsesKpr::konsumen() const
{
    return _s(data, "cus_nm");
}
QString ProsesKpr::konsumenId() const
{
    return _s(data, "cus_id");
}
QString ProsesKpr::proyekId() const
{
    return _s(data, "prj_id");
}
QString ProsesKpr::propId() const
{
    return _s(data, "prop_id");
}
QString ProsesKpr::ppjb() const
{
    return _s(data, "arkon_no");
}
QString ProsesKpr::marketing() const
{
    return _s(data, "mrk_nm");
}
QString ProsesKpr::blok() const
{
    return _s(data, "sprop_blok");
}
QString ProsesKpr::cluster() const
{
    return _s(data, "sprop_cluster");
}
QString ProsesKpr::tipe() const
{
    return _s(data, "sprop_type");
}
QString ProsesKpr::bank() const
{
    return bukanStrip(_s(data, "bnk_nm"));
}
QString ProsesKpr::bankId() const
{
    return _s(data, "bnk_id");
}
std::optional<QDateTime> ProsesKpr::updateTerakhir() const
{
    return _t(data, "pkp_last_update");
}
QString ProsesKpr::teksCari() const
{
    return gabungKecil({konsumen(), blok(), cluster(), tipe(), ppjb(), marketing(), bank()});
}

QList<TahapKpr> ProsesKpr::langkah() const
{
    QList<TahapKpr> hasil;
    hasil.reserve(_tahap.size());
    for (const TahapKpr &t : _tahap)
        if (t.dihitung())
            hasil.append(t);
    return hasil;
}

QList<TahapKpr> ProsesKpr::tahapTampil() const
{
    // Looks over all named steps before choosing, since an SP3K step may stand after the marker in
    // the order and must still hide it.
    const bool adaSp3k = std::any_of(_tahap.cbegin(), _tahap.cend(), [](const TahapKpr &t) { return t.sp3k(); });
    QList<TahapKpr> hasil;
    for (const TahapKpr &t : _tahap)
        if (t.dihitung() || (t.penanda() && !adaSp3k))
            hasil.append(t);
    return hasil;
}

ProsesKpr::Ringkas ProsesKpr::hitungRingkas(const QList<TahapKpr> &tahap)
{
    // posisi counts among the counted steps and terakhir is an index into the whole list, so they
    // part once an uncounted step lies between. For ids 1 (done), 5, 2 (done), 3 (open) the result
    // is jumlah 3, posisi 1, terakhir 2 and berikut 3.
    Ringkas r;
    for (qsizetype k = 0; k < tahap.size(); ++k) {
        const TahapKpr &t = tahap[k];
        const bool selesai = t.selesai();
        // These two flags are set before the uncounted steps are skipped, so a rejection recorded
        // on "5", "6" or "9" also marks the file as rejected. The signing needs its step to be
        // done; a rejection counts whether or not the step is done.
        r.akad = r.akad || (selesai && t.akad());
        r.ditolak = r.ditolak || t.ditolak();
        if (!t.dihitung())
            continue;
        if (selesai) {
            r.posisi = r.jumlah;
            r.terakhir = k;
        }
        ++r.jumlah;
    }
    // The search starts behind the last done step, so an open step before it is passed over. With
    // nothing done terakhir is -1 and the search starts at index 0.
    for (qsizetype k = r.terakhir + 1; k < tahap.size(); ++k)
        if (tahap[k].dihitung() && !tahap[k].selesai()) {
            r.berikut = k;
            break;
        }
    return r;
}

std::optional<TahapKpr> ProsesKpr::tahapTerakhir() const
{
    const Ringkas &r = ringkas();
    if (r.terakhir < 0)
        return std::nullopt;
    return _tahap[r.terakhir];
}

std::optional<TahapKpr> ProsesKpr::tahapBerikut() const
{
    const Ringkas &r = ringkas();
    if (r.berikut < 0)
        return std::nullopt;
    return _tahap[r.berikut];
}

double ProsesKpr::persen() const
{
    // The guard avoids dividing zero by zero. When steps exist but none is done, posisi is -1 and
    // the formula itself gives 0.
    const Ringkas &r = ringkas();
    if (r.jumlah == 0)
        return 0;
    return double(r.posisi + 1) / double(r.jumlah);
}

QString ProsesKpr::teksPersen() const
{
    return QString::number(qint64(std::lround(persen() * 100.0))) + u'%';
}

bool ProsesKpr::tanpaTahap() const
{
    return ringkas().jumlah == 0;
}

StatusKpr ProsesKpr::status() const
{
    // The order of the tests decides which state wins. A signed file is akad even if a step was
    // rejected, and a file with no counted step done is belum even if its first step is late.
    // Lateness is looked up on the next step alone, so a late mark on a step already done has no
    // effect.
    const Ringkas &r = ringkas();
    if (r.akad)
        return StatusKpr::akad;
    if (r.ditolak)
        return StatusKpr::ditolak;
    if (r.posisi < 0)
        return StatusKpr::belum;
    if (r.berikut >= 0 && _tahap[r.berikut].telat())
        return StatusKpr::telat;
    return StatusKpr::proses;
}

std::optional<QString> ProsesKpr::tolakSimpan() const
{
    // bodySimpan does not make this check itself, so it has to be asked before a body is built.
    // The single arg call fills both %1 places in the message.
    if (_terpotong)
        return QStringLiteral("Berkas ini punya lebih dari %1 tahap; hanya %1 yang terbaca, jadi tidak dapat disimpan "
                              "dari aplikasi ini (tahap sisanya akan terhapus). Ubah berkas ini lewat Kavera.")
            .arg(kpr::kMaksTahap);
    return std::nullopt;
}

std::optional<TahapKpr> ProsesKpr::sp3kExpired() const
{
    // Searches the named steps, so a marker without a name is not found here, although bodySimpan,
    // which walks _entri, still updates it.
    for (const TahapKpr &t : _tahap)
        if (t.penanda())
            return t;
    return std::nullopt;
}

FormBody ProsesKpr::bodySimpan(const QString &hasilId, const QString &catatan, const std::optional<QDate> &expired,
                               bool selesai, const QString &idTahap, const QDate &tanggal) const
{
    bj::array items;
    items.reserve(std::size_t(_entri.size()));
    for (const Baris &e : _entri) {
        bj::object o;
        o.reserve(std::size(kKunciTahap));
        // Values are copied with their JSON type, so a number goes back as a number, and a key
        // missing from the entry is sent as null. Keys outside kKunciTahap, such as pkp_nm and
        // is_telat, are not sent.
        for (std::string_view k : kKunciTahap)
            o.emplace(k, apaAdanya(e, k));
        const QString id = _s(e, "pkp_id");
        // The step is matched by id, so every entry with that id is changed, and an id that
        // matches none leaves the step values as received. The date is written even when selesai
        // is false.
        if (id == idTahap) {
            o["pkpd_tgl"] = teksJson(ymd(tanggal));
            o["pkp_stat"] = selesai ? "1" : "0";
            o["pkp_ket"] = teksJson(catatan);
            o["pkpd_ket"] = teksJson(catatan);
            o["pkp_hsl"] = teksJson(hasilId);
        } else if (expired && id == kpr::kPenanda) {
            o["pkpd_tgl"] = teksJson(ymd(*expired));
            o["pkp_stat"] = "1";
            o["pkp_hsl"] = "3";
        }
        items.emplace_back(std::move(o));
    }

    bj::object berkas;
    berkas.emplace("arkon_id", teksJson(arkonId()));
    berkas.emplace("cus_id", teksJson(konsumenId()));
    // The value read from prop_id is sent under the name sprop_id; the two keys differ on purpose
    // of the format, so neither should be renamed to match the other.
    berkas.emplace("sprop_id", teksJson(propId()));
    berkas.emplace("book_id", teksJson(bookId()));
    berkas.emplace("bnk_id", teksJson(bankId()));
    berkas.emplace("is_ganti_bank", "0");
    berkas.emplace("items", std::move(items));

    FormBody f;
    f.set(QStringLiteral("prj_id"), proyekId());
    f.set(QStringLiteral("bnk_id"), bankId());
    f.set(QStringLiteral("item_proses_kpr"), tulisDaftar(std::move(berkas)));
    return f;
}

// ---- AkadUnit

QString AkadUnit::arkonId() const
{
    return _s(data, "arkon_id");
}
QString AkadUnit::konsumen() const
{
    return _s(data, "cus_nm");
}
QString AkadUnit::konsumenId() const
{
    return _s(data, "cus_id");
}
QString AkadUnit::proyekId() const
{
    return _s(data, "prj_id");
}
QString AkadUnit::propId() const
{
    return _s(data, "prop_id");
}
QString AkadUnit::ppjb() const
{
    return _s(data, "arkon_no");
}
std::optional<QDateTime> AkadUnit::tanggalPpjb() const
{
    return _t(data, "arkon_tgl");
}
QString AkadUnit::marketing() const
{
    return _s(data, "mrk_nm");
}
QString AkadUnit::tipe() const
{
    return _s(data, "type");
}
QString AkadUnit::cluster() const
{
    return _s(data, "sprop_Cluster");
}
QString AkadUnit::blok() const
{
    return _s(data, "blok");
}
QString AkadUnit::caraBayar() const
{
    return _s(data, "cr_bayar");
}
bool AkadUnit::cash() const
{
    // Anything without "KPR" in it counts as cash, including an empty payment way.
    return !caraBayar().toUpper().contains(u"KPR");
}
qint64 AkadUnit::hargaJual() const
{
    return _i(data, "nom_jual");
}
qint64 AkadUnit::totalBayar() const
{
    return _i(data, "total_bayar");
}
double AkadUnit::persenBayar() const
{
    // A price below 1 would divide by zero or turn the sign. The clamp covers the rest: 150 paid
    // of 200 gives 0.75, 250 of 200 gives 1, and a negative total gives 0.
    const qint64 harga = hargaJual();
    if (harga < 1)
        return 0;
    return std::clamp(double(totalBayar()) / double(harga), 0.0, 1.0);
}
bool AkadUnit::sudahAkad() const
{
    return _s(data, "isAkad") == u"1";
}
std::optional<QDateTime> AkadUnit::tanggalAkad() const
{
    return _t(data, "tgl_akad");
}
QString AkadUnit::teksCari() const
{
    return gabungKecil({konsumen(), blok(), cluster(), tipe(), ppjb(), marketing(), caraBayar()});
}

FormBody AkadUnit::bodySimpan(bool selesai, const QDate &tanggal) const
{
    // An empty or missing id is sent as "0" instead of an empty text.
    const auto atauNol = [this](std::string_view k) {
        const QString v = _s(data, k);
        return v.isEmpty() ? QStringLiteral("0") : v;
    };
    const std::optional<QDateTime> sp3k = _t(data, "tgl_sp3k");
    bj::object o;
    o.emplace("arkon_id", teksJson(arkonId()));
    o.emplace("is_akad", selesai ? "1" : "0");
    // Clearing a signing sends an empty date and ignores tanggal, unlike the step save, which
    // writes its date in both cases. The SP3K date is written anew from the parsed value, so a
    // time of day or an unreadable date does not travel back.
    o.emplace("tgl_akad", teksJson(selesai ? ymd(tanggal) : QString()));
    o.emplace("tgl_sp3k", teksJson(sp3k ? ymd(sp3k->date()) : QString()));
    o.emplace("no_sp3k", teksJson(_s(data, "no_sp3k")));
    o.emplace("bnk_id", teksJson(atauNol("bnk_id")));
    o.emplace("rek_id", teksJson(atauNol("rek_id")));
    FormBody f;
    f.set(QStringLiteral("item_akad_kredit"), tulisDaftar(std::move(o)));
    return f;
}

// ---- OpsiStatus

OpsiStatus OpsiStatus::fromJson(const Baris &row)
{
    return OpsiStatus{_s(row, "status_id"), _s(row, "status_nm")};
}

} // namespace lotwise
