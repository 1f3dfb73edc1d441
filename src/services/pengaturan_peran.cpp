/*
 * Turns the role settings of a company into menus, tasks and permissions, and keeps them in step
 * between a server, a local cache and the running program. Built-in settings for eight roles form
 * the base, and a stored JSON document is laid over them member by member, so a partial document
 * still gives a full entry for each role. Job titles are matched to roles in one normal form,
 * first by the configured lists and then by word rules. The settings are values: a change returns
 * a new document, which takes effect once it is saved. Loads and saves share one active value and
 * a running number, and a load may write its result only while its number is still the latest, so
 * an overtaken answer cannot undo newer settings.
 */
#include "services/pengaturan_peran.h"

#include <QSet>

#include <array>
#include <cmath>
#include <stdexcept>

#include "models/baris.h"
#include "services/alamat.h"
#include "services/http.h"
#include "services/preferensi.h"
#include "utils/hasil_bersama.h"
#include "utils/json.h"

namespace lotwise {

namespace bj = boost::json;

namespace {

// A text member used only when it is a text with something in it, trimmed.
std::optional<QString> teksIsi(const bj::object &o, std::string_view kunci)
{
    const bj::value *v = o.if_contains(kunci);
    if (!v || !v->is_string())
        return std::nullopt;
    const QString t = json::q(v->get_string()).trimmed();
    if (t.isEmpty())
        return std::nullopt;
    return t;
}

QString teksKunciJson(bj::string_view k)
{
    return QString::fromUtf8(k.data(), qsizetype(k.size()));
}

// A missing member and one of the wrong type both come back as null, here and in daftar, so the
// readers below handle them through a single test and keep their defaults.
const bj::object *objek(const bj::value *v)
{
    return v && v->is_object() ? &v->get_object() : nullptr;
}
const bj::array *daftar(const bj::value *v)
{
    return v && v->is_array() ? &v->get_array() : nullptr;
}

// A set is enough because the callers only ask whether a page name is present; the order and
// repeats of the stored list are lost here.
QSet<QString> teksDaftar(const bj::array &a)
{
    QSet<QString> s;
    for (const bj::value &v : a)
        s.insert(baca::sMentah(&v));
    return s;
}

bj::array namaHalaman(const QList<Hal> &halaman)
{
    bj::array a;
    for (Hal h : halaman)
        a.emplace_back(json::keString(hal::kunci(h)));
    return a;
}

// Dots and inner white space are kept, since the list is also what gets stored; the comparisons
// apply normalJabatan to each entry when they need it. Repeated titles are kept too.
QStringList rapikanJabatan(const QStringList &daftarJabatan)
{
    QStringList hasil;
    for (const QString &j : daftarJabatan) {
        const QString t = j.trimmed().toUpper();
        if (!t.isEmpty())
            hasil.append(t);
    }
    return hasil;
}

// A hexadecimal integer with optional surrounding white space and sign, as its low 24 bits.
std::optional<quint32> bacaHeksa(const QString &teksAsli)
{
    const QString t = teksAsli.trimmed();
    qsizetype i = 0;
    bool negatif = false;
    if (i < t.size() && (t[i] == u'+' || t[i] == u'-')) {
        negatif = t[i] == u'-';
        ++i;
    }
    // A lone sign or blank text has no digits and does not read. Sixteen digits fill the 64 bits
    // of n exactly, so the shift below can never push a digit out.
    if (i >= t.size() || t.size() - i > 16)
        return std::nullopt;
    quint64 n = 0;
    for (; i < t.size(); ++i) {
        const char16_t c = t[i].unicode();
        int d = -1;
        if (c >= u'0' && c <= u'9')
            d = c - u'0';
        else if (c >= u'a' && c <= u'f')
            d = c - u'a' + 10;
        else if (c >= u'A' && c <= u'F')
            d = c - u'A' + 10;
        // A single foreign character rejects the whole text, so a prefix such as "0x" does not
        // read because of its x.
        if (d < 0)
            return std::nullopt;
        n = (n << 4) | quint64(d);
    }
    if (negatif)
        n = ~n + 1; // two's complement, as a signed reading would hold it
    // Eight digits with a leading alpha byte lose that byte: "FF1B6E75" gives 1B6E75. A negative
    // number wraps first: "-1" becomes all ones and gives FFFFFF.
    return quint32(n & 0xFFFFFFu);
}

// One row of the built-in table in its compact source form; semuaBawaan turns each row into an
// AturPeran. The text pointers refer to string literals, which end in a zero and live as long as
// the program.
struct DataBawaan {
    Peran peran;
    const char16_t *label;
    const char16_t *ruang;
    const char16_t *judulTugas;
    quint32 warna;
    QStringList jabatan;
    QList<Hal> menu;
    bool bolehInput;
    // Pairs of a task's fixed key and its built-in sentence. The key is what a stored document
    // uses to find the task, so changing one here detaches the choices already saved under it.
    QList<std::pair<const char16_t *, const char16_t *>> tugas;
};

// Every built-in task starts active and with an empty chosen sentence, which makes
// AturTugas::kalimat fall back to the built-in one.
QList<AturTugas> tugasDari(const QList<std::pair<const char16_t *, const char16_t *>> &daftarTugas)
{
    QList<AturTugas> hasil;
    for (const auto &[kunci, kalimat] : daftarTugas)
        hasil.append(AturTugas{QString::fromUtf16(kunci), QString::fromUtf16(kalimat), true, QString()});
    return hasil;
}

// Built on first use and then shared. A row's position must equal the numeric value of its Peran,
// because AturPeran::bawaan uses that value as the index. A new role therefore needs its row at
// the right place and the size 8 raised in the return type, both arrays and the loop.
const std::array<AturPeran, 8> &semuaBawaan()
{
    static const std::array<AturPeran, 8> daftarBawaan = [] {
        using H = Hal;
        const QList<std::pair<const char16_t *, const char16_t *>> tugasKasir = {
            {u"penjualan", u"Input penjualan hari ini"},
            {u"bf", u"Terima booking fee"},
            {u"um", u"Update uang muka"},
        };
        const DataBawaan data[8] = {
            {Peran::kasir,
             u"Kasir",
             u"Ruang kerja kasir",
             u"TUGAS KASIR HARI INI",
             0xFF181679,
             {QStringLiteral("KASIR"), QStringLiteral("KEPALA KASIR"), QStringLiteral("STAFF FINANCE")},
             {H::beranda, H::bookingFee, H::bayar, H::titipan, H::kwitansiLain, H::rekapHarian, H::booking, H::unit},
             true,
             tugasKasir},
            {Peran::admKpr,
             u"Admin KPR",
             u"Ruang kerja admin KPR",
             u"TUGAS ADMIN KPR HARI INI",
             0xFF1B6E75,
             {QStringLiteral("ADM KPR"), QStringLiteral("ADMIN KPR")},
             {H::beranda, H::kpr, H::kontrak, H::booking},
             false,
             {{u"telat", u"Tindak lanjuti KPR terlambat"},
              {u"belum", u"Mulai proses unit baru"},
              {u"akad", u"Siapkan akad"},
              {u"bank", u"Lengkapi bank KPR"}}},
            {Peran::admPenjualan,
             u"Admin Penjualan",
             u"Ruang kerja admin penjualan",
             u"TUGAS ADMIN PENJUALAN HARI INI",
             0xFF2A27A6,
             {QStringLiteral("ADM PENJUALAN"), QStringLiteral("ADM MARKETING")},
             {H::beranda, H::booking, H::bookingFee, H::kontrak, H::pembatalan, H::konsumen, H::unit},
             true,
             {{u"penjualan", u"Input penjualan hari ini"},
              {u"kontrak", u"Buat kontrak (PPJB)"},
              {u"bf", u"Pastikan booking fee diterima"}}},
            {Peran::legal,
             u"Legal",
             u"Ruang kerja legal",
             u"TUGAS LEGAL HARI INI",
             0xFF7A4E1D,
             {QStringLiteral("ADM LEGAL"), QStringLiteral("LEGAL"), QStringLiteral("STAFF LEGAL"),
              QStringLiteral("KABAG LEGAL")},
             {H::beranda, H::legal, H::kontrak, H::booking},
             false,
             {{u"sertifikat", u"Lengkapi sertifikat & IMB unit akad"},
              {u"ajb", u"Catat AJB unit yang sudah akad"},
              {u"proses", u"Pantau AJB dalam proses"}}},
            {Peran::marketing,
             u"Marketing",
             u"Ruang kerja marketing",
             u"TINDAK LANJUT KONSUMEN",
             0xFF6B3F8F,
             {QStringLiteral("MARKETING"), QStringLiteral("KOORDINATOR MARKETING")},
             {H::beranda, H::booking, H::kpr, H::unit},
             false,
             {{u"bf", u"Ingatkan booking fee"},
              {u"um", u"Ingatkan uang muka jatuh tempo"},
              {u"kpr", u"Bantu berkas KPR yang terlambat"}}},
            {Peran::manajer,
             u"Project Manager",
             u"Laporan tim proyek",
             u"LAPORAN TIM HARI INI",
             0xFF0F5C4D,
             {QStringLiteral("PROJECT MANAGER")},
             {H::beranda, H::laporan, H::mikro, H::rekap, H::rekapHarian, H::booking, H::kontrak, H::kpr, H::legal,
              H::teknik, H::unit},
             false,
             {}},
            {Peran::lengkap,
             u"Administrator",
             u"Semua menu",
             u"TUGAS KASIR HARI INI",
             0xFF181679,
             {QStringLiteral("ADMINISTRATOR"), QStringLiteral("IT"), QStringLiteral("CORPORATE"),
              QStringLiteral("MGR FINANCE"), QStringLiteral("MGR FINANCE ACCOUNTING TAX"),
              QStringLiteral("KABAG AKUNTIN")},
             PengaturanPeran::semuaMenu(),
             true,
             tugasKasir},
            {Peran::umum,
             u"Umum",
             u"Lihat data penjualan",
             u"TUGAS HARI INI",
             0xFF2B5F8F,
             {},
             {H::beranda, H::booking},
             false,
             {}},
        };
        std::array<AturPeran, 8> hasil;
        for (int i = 0; i < 8; ++i) {
            const DataBawaan &d = data[i];
            // Catches a misplaced row in debug builds only; Q_ASSERT is compiled out where
            // QT_NO_DEBUG is set, and the lookup by index would then return another role's
            // settings.
            Q_ASSERT(int(d.peran) == i);
            hasil[std::size_t(i)] = AturPeran{d.peran,
                                              QString::fromUtf16(d.label),
                                              QString::fromUtf16(d.ruang),
                                              QString::fromUtf16(d.judulTugas),
                                              QColor::fromRgba(d.warna),
                                              d.jabatan,
                                              d.menu,
                                              d.bolehInput,
                                              tugasDari(d.tugas)};
        }
        return hasil;
    }();
    return daftarBawaan;
}

// The pages a document saved before the known-pages list existed is taken to have known.
const QSet<QString> &dikenalLama()
{
    static const QSet<QString> s = {QStringLiteral("beranda"), QStringLiteral("booking"), QStringLiteral("bookingFee"),
                                    QStringLiteral("bayar"),   QStringLiteral("kontrak"), QStringLiteral("kpr")};
    return s;
}

// The pages that became defaults of a role after its first defaults were shipped.
QList<Hal> bawaanBaru(Peran p)
{
    switch (p) {
    case Peran::admPenjualan:
        return {Hal::konsumen, Hal::pembatalan};
    case Peran::kasir:
        return {Hal::rekapHarian, Hal::kwitansiLain};
    case Peran::manajer:
        return {Hal::rekapHarian};
    default:
        return {};
    }
}

} // namespace

// ---------------------------------------------------------------------------------------------
// AturTugas, AturPeran

AturTugas AturTugas::ubah(std::optional<bool> aktifBaru, std::optional<QString> judulBaru) const
{
    AturTugas t = *this;
    if (aktifBaru)
        t.aktif = *aktifBaru;
    if (judulBaru)
        t.judul = *judulBaru;
    return t;
}

AturPeran AturPeran::ubah(const Ubah &u) const
{
    AturPeran a = *this;
    if (u.label)
        a.label = *u.label;
    if (u.ruang)
        a.ruang = *u.ruang;
    if (u.judulTugas)
        a.judulTugas = *u.judulTugas;
    if (u.warna) {
        a.warna = *u.warna;
        // teksWarna stores no alpha, so a translucent colour would come back different after a
        // save and a load. Forcing it opaque keeps the value in memory equal to the one read back.
        a.warna.setAlpha(255);
    }
    if (u.jabatan)
        a.jabatan = rapikanJabatan(*u.jabatan);
    if (u.menu) {
        const QList<Hal> &boleh = PengaturanPeran::semuaMenu();
        // The caller's order is kept here, and the first of repeated pages wins. A menu read from
        // a document goes through _menuDari instead, which returns the pages in the order of
        // semuaMenu.
        a.menu.clear();
        for (Hal h : *u.menu)
            if (boleh.contains(h) && !a.menu.contains(h))
                a.menu.append(h);
    }
    if (u.bolehInput)
        a.bolehInput = *u.bolehInput;
    if (u.tugas)
        a.tugas = *u.tugas;
    return a;
}

// The cast value is used as an index without a range check, so p must be one of the eight roles of
// the table.
const AturPeran &AturPeran::bawaan(Peran p)
{
    return semuaBawaan()[std::size_t(p)];
}

QString AturPeran::teksWarna(const QColor &c)
{
    // The mask drops the alpha byte, and the width of six with zero padding keeps leading zeros:
    // 0x00AB12 gives "00AB12", not "AB12".
    return QStringLiteral("%1").arg(c.rgb() & 0xFFFFFFu, 6, 16, QLatin1Char('0')).toUpper();
}

std::optional<QColor> AturPeran::bacaWarna(const bj::value *v)
{
    QString t = baca::sMentah(v);
    // Only the first "#" is removed, wherever it stands; a second one stays in the text and makes
    // bacaHeksa reject it.
    const qsizetype pagar = t.indexOf(u'#');
    if (pagar >= 0)
        t.remove(pagar, 1);
    const std::optional<quint32> n = bacaHeksa(t);
    if (!n)
        return std::nullopt;
    return QColor::fromRgb(QRgb(0xFF000000u | *n));
}

bj::object AturPeran::toJson() const
{
    bj::object o;
    o["label"] = json::keString(label);
    o["ruang"] = json::keString(ruang);
    o["judul_tugas"] = json::keString(judulTugas);
    o["warna"] = json::keString(teksWarna(warna));
    bj::array j;
    for (const QString &t : jabatan)
        j.emplace_back(json::keString(t));
    o["jabatan"] = std::move(j);
    o["menu"] = namaHalaman(menu);
    // This list and the next describe the program that saves, not the user's choice. They let a
    // later program tell a page the user left out from a page that did not exist, or was no
    // default, at the time of saving; _menuDari reads both.
    o["menu_dikenal"] = namaHalaman(PengaturanPeran::semuaMenu());
    o["menu_bawaan"] = namaHalaman(bawaan(peran).menu);
    o["boleh_input"] = bolehInput;
    bj::object t;
    for (const AturTugas &tg : tugas) {
        bj::object isi;
        isi["aktif"] = tg.aktif;
        isi["judul"] = json::keString(tg.judul);
        // Tasks are stored by key, without their built-in sentence, so a reworded built-in
        // sentence reaches documents that were saved earlier.
        t[json::keString(tg.kunci)] = std::move(isi);
    }
    o["tugas"] = std::move(t);
    return o;
}

// The caller must have checked that "menu" is a list, since at() and get_array() throw otherwise.
// Pages the user chose are kept; today's defaults are added only when the document could not have
// refused them.
QList<Hal> AturPeran::_menuDari(const AturPeran &dasar, const bj::object &o)
{
    const QSet<QString> dipilih = teksDaftar(o.at("menu").get_array());
    const bj::array *dikenalJson = daftar(o.if_contains("menu_dikenal"));
    const QSet<QString> dikenal = dikenalJson ? teksDaftar(*dikenalJson) : dikenalLama();
    QSet<QString> bawaanLama;
    if (const bj::array *b = daftar(o.if_contains("menu_bawaan"))) {
        bawaanLama = teksDaftar(*b);
    } else {
        // Without the stored list, the old defaults are today's defaults less the later additions.
        // For admPenjualan that leaves out konsumen and pembatalan, so both are added to such a
        // document even if it lists them as known.
        const QList<Hal> baru = bawaanBaru(dasar.peran);
        for (Hal h : dasar.menu)
            if (!baru.contains(h))
                bawaanLama.insert(hal::kunci(h));
    }
    QList<Hal> hasil;
    for (Hal h : PengaturanPeran::semuaMenu()) {
        const QString k = hal::kunci(h);
        const bool bawaanSekarang = dasar.menu.contains(h);
        // The home page is always in. A current default missing from "menu" is added if it was
        // unknown or not yet a default when saved. For example, kasir without titipan in "menu"
        // stays without it when both stored lists name titipan, as it was then offered and taken
        // out; if either list lacks it, it is added.
        if (h == Hal::beranda || dipilih.contains(k) ||
            (bawaanSekarang && (!dikenal.contains(k) || !bawaanLama.contains(k))))
            hasil.append(h);
    }
    return hasil;
}

AturPeran AturPeran::dariJson(const AturPeran &dasar, const bj::object &o)
{
    // Starting from a copy of the built-in settings means each member below only has to act when
    // it holds a usable value; the rest stay at their defaults.
    AturPeran a = dasar;
    if (auto t = teksIsi(o, "label"))
        a.label = *t;
    if (auto t = teksIsi(o, "ruang"))
        a.ruang = *t;
    if (auto t = teksIsi(o, "judul_tugas"))
        a.judulTugas = *t;
    if (const bj::value *w = o.if_contains("warna"))
        if (const std::optional<QColor> c = bacaWarna(w))
            a.warna = *c;
    // A list that is present replaces the built-in titles even when it is empty, so a role can be
    // stored with no job titles at all. Only a missing or wrongly typed member keeps the defaults.
    if (const bj::array *j = daftar(o.if_contains("jabatan"))) {
        a.jabatan.clear();
        for (const bj::value &v : *j) {
            const QString t = baca::s(&v).toUpper();
            if (!t.isEmpty())
                a.jabatan.append(t);
        }
    }
    if (daftar(o.if_contains("menu")))
        a.menu = _menuDari(dasar, o);
    if (const bj::value *b = o.if_contains("boleh_input"); b && b->is_bool())
        a.bolehInput = b->get_bool();
    const bj::object *tugasJson = objek(o.if_contains("tugas"));
    a.tugas.clear();
    // The loop runs over the built-in tasks, not the stored ones. Stored keys that are no longer
    // built in are dropped, tasks added since the save appear with their defaults, and the order
    // is always the built-in one.
    for (const AturTugas &t : dasar.tugas) {
        const bj::object *isi = tugasJson ? objek(tugasJson->if_contains(json::sv(t.kunci.toUtf8()))) : nullptr;
        if (!isi) {
            a.tugas.append(t);
            continue;
        }
        AturTugas baru = t;
        if (const bj::value *ak = isi->if_contains("aktif"); ak && ak->is_bool())
            baru.aktif = ak->get_bool();
        baru.judul = baca::sMentah(*isi, "judul");
        a.tugas.append(baru);
    }
    return a;
}

// ---------------------------------------------------------------------------------------------
// PeranTambahan

bj::object PeranTambahan::toJson() const
{
    bj::object o;
    o["nama"] = json::keString(nama);
    o["jabatan"] = json::keString(jabatan);
    bj::array a;
    for (Peran p : peran)
        a.emplace_back(json::keString(peran::kunci(p)));
    o["peran"] = std::move(a);
    return o;
}

PeranTambahan PeranTambahan::dariJson(const QString &id, const bj::object &o)
{
    PeranTambahan t;
    t.id = id;
    t.nama = baca::sMentah(o, "nama");
    t.jabatan = baca::sMentah(o, "jabatan");
    const bj::value *p = o.if_contains("peran");
    // An entry without roles is returned rather than refused; PengaturanPeran::dariJson then
    // leaves it out of the document.
    if (!p || p->is_null())
        return t;
    // The exception passes through PengaturanPeran::dariJson, so one such entry rejects the whole
    // document. A load then turns to the cached copy, and bacaCache treats a cached copy of this
    // kind as absent.
    if (!p->is_array())
        throw std::invalid_argument("peran tambahan bukan daftar");
    for (const bj::value &v : p->get_array()) {
        const std::optional<Peran> r = peran::dariKunci(baca::sMentah(&v));
        if (r && *r != Peran::umum)
            t.peran.append(*r);
    }
    return t;
}

// ---------------------------------------------------------------------------------------------
// PengaturanPeran

QString normalJabatan(const std::optional<QString> &jabatan)
{
    if (!jabatan)
        return QString();
    QString t = jabatan->trimmed().toUpper();
    // Dots go before the runs of white space are joined. "Adm . Kpr" becomes "ADM  KPR" with two
    // blanks and then "ADM KPR"; in the other order the two blanks would remain and the title
    // would match nothing.
    t.remove(u'.');
    QString hasil;
    hasil.reserve(t.size());
    bool spasi = false;
    for (const QChar c : std::as_const(t)) {
        if (c.isSpace()) {
            if (!spasi)
                hasil.append(u' ');
            spasi = true;
        } else {
            hasil.append(c);
            spasi = false;
        }
    }
    return hasil;
}

// The page penjualan is left out, so no role's menu can hold it: ubah filters by this list and
// _menuDari walks through it. The order here is also the order of a menu read from a document.
const QList<Hal> &PengaturanPeran::semuaMenu()
{
    static const QList<Hal> s = [] {
        QList<Hal> h = hal::urutan();
        h.removeAll(Hal::penjualan);
        return h;
    }();
    return s;
}

const PengaturanPeran &PengaturanPeran::bawaan()
{
    static const PengaturanPeran p = [] {
        PengaturanPeran d;
        for (const AturPeran &a : semuaBawaan())
            d.peran.append(a);
        return d;
    }();
    return p;
}

// Returns a copy, so changing the result does not change the document. The fallback covers a
// document with no entry for the role, such as a default-constructed one.
AturPeran PengaturanPeran::untuk(Peran p) const
{
    for (const AturPeran &a : peran)
        if (a.peran == p)
            return a;
    return AturPeran::bawaan(p);
}

std::optional<PeranTambahan> PengaturanPeran::tambahanUntuk(const QString &idKaryawan) const
{
    for (const PeranTambahan &t : tambahan)
        if (t.id == idKaryawan)
            return t;
    return std::nullopt;
}

std::optional<AturKwt> PengaturanPeran::kwtUntuk(const QString &idProyek) const
{
    for (const auto &[id, a] : formatKwt)
        if (id == idProyek)
            return a;
    return std::nullopt;
}

Peran PengaturanPeran::peranDari(const std::optional<QString> &jabatan, const QString &role) const
{
    const QString t = normalJabatan(jabatan);
    // An empty title skips both the lists and the word rules; otherwise a list entry that
    // normalises to nothing would match every employee without a title.
    if (!t.isEmpty()) {
        // When two roles list the same title, the earlier one in the order of peran::daftar()
        // wins.
        for (Peran p : peran::daftar()) {
            const AturPeran a = untuk(p);
            for (const QString &j : a.jabatan)
                if (normalJabatan(j) == t)
                    return p;
        }
        // The order of these rules decides titles that hold several words. With the built-in
        // lists, "Mgr. Marketing" becomes "MGR MARKETING", is in no list, and stops at marketing
        // before the MGR rule could make it lengkap; "MGR OPERASIONAL" does reach that rule.
        if (t.contains(QLatin1String("KASIR")))
            return Peran::kasir;
        if (t.contains(QLatin1String("KPR")))
            return Peran::admKpr;
        if (t.contains(QLatin1String("LEGAL")))
            return Peran::legal;
        if (t.contains(QLatin1String("PROJECT MANAGER")))
            return Peran::manajer;
        if (t.contains(QLatin1String("MARKETING")))
            return Peran::marketing;
        if (t.startsWith(QLatin1String("MGR")) || t.startsWith(QLatin1String("MANAGER")))
            return Peran::lengkap;
    }
    // Also reached when a title is present but fits no list and no rule, so an unknown title does
    // not take away the rights of an administrator sign-in.
    if (role.trimmed().toLower() == QLatin1String("administrator"))
        return Peran::lengkap;
    return Peran::umum;
}

// The result is never empty: umum goes only when another role is there, and kasir only when
// lengkap is. A title that gives umum, with kasir and legal as extra roles, yields kasir and
// legal; a title that gives kasir, with lengkap as an extra role, yields lengkap alone.
QList<Peran> PengaturanPeran::semuaPeran(const std::optional<QString> &jabatan, const QString &idKaryawan,
                                         const QString &role) const
{
    QList<Peran> hasil{peranDari(jabatan, role)};
    if (const std::optional<PeranTambahan> t = tambahanUntuk(idKaryawan))
        for (Peran p : t->peran)
            if (!hasil.contains(p))
                hasil.append(p);
    if (hasil.size() > 1)
        hasil.removeAll(Peran::umum);
    if (hasil.contains(Peran::lengkap))
        hasil.removeAll(Peran::kasir);
    return hasil;
}

bj::object PengaturanPeran::toJson() const
{
    bj::object o;
    o["versi"] = 1;
    bj::object p;
    for (const AturPeran &a : peran)
        p[json::keString(peran::kunci(a.peran))] = a.toJson();
    o["peran"] = std::move(p);
    bj::object t;
    for (const PeranTambahan &e : tambahan)
        t[json::keString(e.id)] = e.toJson();
    o["tambahan"] = std::move(t);
    bj::object k;
    for (const auto &[id, a] : formatKwt)
        k[json::keString(id)] = a.toJson();
    o["format_kwt"] = std::move(k);
    return o;
}

PengaturanPeran PengaturanPeran::dariJson(const bj::object &o)
{
    // Static, so that the pointer below stays valid and a missing "peran" can be read like an
    // empty object.
    static const bj::object kosong;
    const bj::object *peranJson = objek(o.if_contains("peran"));
    if (!peranJson)
        peranJson = &kosong;

    // The built-in titles of the roles the document leaves to their defaults stay with those
    // roles: the configured roles lose them.
    QSet<QString> milikBawaan;
    // An empty "peran" configures no role, so nobody could lose a title and the set is not needed.
    if (!peranJson->empty())
        for (Peran p : peran::daftar())
            if (!objek(peranJson->if_contains(json::sv(peran::kunci(p).toUtf8()))))
                for (const QString &j : AturPeran::bawaan(p).jabatan)
                    milikBawaan.insert(normalJabatan(j));

    PengaturanPeran d;
    for (Peran p : peran::daftar()) {
        const bj::object *r = objek(peranJson->if_contains(json::sv(peran::kunci(p).toUtf8())));
        if (!r) {
            d.peran.append(AturPeran::bawaan(p));
            continue;
        }
        AturPeran a = AturPeran::dariJson(AturPeran::bawaan(p), *r);
        // Example: a document holds only legal, with the titles KASIR and LEGAL. Since kasir is
        // not in it, KASIR stays with the built-in kasir and legal keeps just LEGAL. Without this
        // step the title would be listed under two roles.
        a.jabatan.removeIf([&](const QString &j) { return milikBawaan.contains(normalJabatan(j)); });
        d.peran.append(std::move(a));
    }

    if (const bj::object *t = objek(o.if_contains("tambahan"))) {
        for (const bj::key_value_pair &kv : *t) {
            const QString id = teksKunciJson(kv.key());
            if (id.isEmpty() || !kv.value().is_object())
                continue;
            PeranTambahan e = PeranTambahan::dariJson(id, kv.value().get_object());
            // An entry whose roles were all unknown or umum says nothing more than having no
            // entry, so it is dropped, as aturTambahan also does.
            if (!e.peran.isEmpty())
                d.tambahan.append(std::move(e));
        }
    }
    if (const bj::object *k = objek(o.if_contains("format_kwt"))) {
        for (const bj::key_value_pair &kv : *k)
            if (std::optional<AturKwt> a = AturKwt::dariJson(kv.value()))
                d.formatKwt.append({teksKunciJson(kv.key()), *a});
    }
    d.diubah = baca::sMentah(o, "diubah");
    d.oleh = baca::sMentah(o, "oleh");
    return d;
}

PengaturanPeran PengaturanPeran::ganti(const AturPeran &atur) const
{
    PengaturanPeran d = *this;
    for (AturPeran &a : d.peran) {
        if (a.peran == atur.peran) {
            // The entry is replaced in place, which keeps the list in role order. The loop works
            // on the copy d, so the document this is called on stays as it was.
            a = atur;
            return d;
        }
    }
    d.peran.append(atur);
    return d;
}

PengaturanPeran PengaturanPeran::aturTambahan(const PeranTambahan &entri) const
{
    PengaturanPeran d = *this;
    // Removing the old entry first keeps the ids unique, and makes passing an entry with no roles
    // the way to delete an employee's extra roles.
    d.tambahan.removeIf([&](const PeranTambahan &t) { return t.id == entri.id; });
    PeranTambahan baru = entri;
    baru.peran.removeAll(Peran::umum);
    if (!baru.peran.isEmpty())
        d.tambahan.append(std::move(baru));
    return d;
}

// With no value in setelan the project's stored setting is just removed, and kwtUntuk then returns
// nothing for it.
PengaturanPeran PengaturanPeran::aturKwt(const QString &idProyek, const std::optional<AturKwt> &setelan) const
{
    PengaturanPeran d = *this;
    d.formatKwt.removeIf([&](const std::pair<QString, AturKwt> &e) { return e.first == idProyek; });
    if (setelan)
        d.formatKwt.append({idProyek, *setelan});
    return d;
}

bool PengaturanPeran::sama(const PengaturanPeran &lain) const
{
    return peran == lain.peran && tambahan == lain.tambahan && formatKwt == lain.formatKwt && diubah == lain.diubah &&
           oleh == lain.oleh;
}

// ---------------------------------------------------------------------------------------------
// PengaturanPeranStore

QProperty<PengaturanPeran> PengaturanPeranStore::aktif{PengaturanPeran::bawaan()};

namespace {

constexpr int kBatasMuatMs = 10'000;
constexpr int kBatasSimpanMs = 40'000;

// The limits passed to the requests are variables so that aturBatasUji can shorten them;
// pulihkanBatas puts the constants back.
int batasMuatMs = kBatasMuatMs;
int batasSimpanMs = kBatasSimpanMs;

// Every load and every successful save takes the next number; a load whose number is no longer
// the last one was overtaken and leaves the active settings alone.
quint64 generasi = 0;

// The load in flight: its shared result, which several callers can await, and the number that
// tells it apart from a later load. An empty record means that no load is running.
struct MuatBerjalan {
    HasilBersama<bool> hasil;
    quint64 nomor = 0;
};
MuatBerjalan muatBerjalan;

// Whether the active settings are what the server answered (see aktifDariServer).
bool dariServer = false;

QUrl urlPeran(const QString &awalan, const UserSession &session, const QString &akhiran)
{
    // The code is encoded as a single path segment: a company "a/b c" becomes "A%2FB%20C", so its
    // slash cannot split the path. Strict mode then makes QUrl take the text as it stands instead
    // of correcting it.
    const QString kode = QString::fromUtf8(QUrl::toPercentEncoding(session.company.toUpper()));
    return QUrl(alamat::pendamping() + awalan + kode + akhiran, QUrl::StrictMode);
}

// The JSON object of an answer's body, read as UTF-8; nothing when it is none.
std::optional<bj::object> objekJawaban(const JawabanHttp &j)
{
    const std::optional<QByteArray> teks = http::teksUtf8(j, http::TanpaCharset::utf8);
    if (!teks)
        return std::nullopt;
    // rapi is only a view and owns no bytes, so teks has to live until the parse is done.
    const QByteArrayView rapi = http::rapikan(*teks);
    return json::uraiObjek(std::string_view(rapi.data(), std::size_t(rapi.size())));
}

// The cached copy, when it reads in full.
std::optional<PengaturanPeran> bacaCache(QSettings &pref, const QString &kunci)
{
    const QVariant v = pref.value(kunci);
    // Anything other than a string under this key counts as no cache, instead of being converted
    // to text.
    if (v.typeId() != QMetaType::QString)
        return std::nullopt;
    const QByteArray teksCache = v.toString().toUtf8();
    const std::optional<bj::object> o =
        json::uraiObjek(std::string_view(teksCache.constData(), std::size_t(teksCache.size())));
    if (!o)
        return std::nullopt;
    try {
        return PengaturanPeran::dariJson(*o);
    } catch (const std::exception &) {
        return std::nullopt;
    }
}

bj::value nilaiAtauNull(const bj::object *o, std::string_view kunci)
{
    if (o)
        if (const bj::value *v = o->if_contains(kunci))
            return *v;
    return nullptr;
}

} // namespace

QString PengaturanPeranStore::_kunciCache(const UserSession &session)
{
    // Each company has its own key, so signing in to another company offline never shows the
    // settings of the first.
    return QStringLiteral("pengaturan_peran.") + session.company;
}

void PengaturanPeranStore::aturBatasUji(int muatMs, int simpanMs)
{
    batasMuatMs = muatMs;
    batasSimpanMs = simpanMs;
}

void PengaturanPeranStore::pulihkanBatas()
{
    batasMuatMs = kBatasMuatMs;
    batasSimpanMs = kBatasSimpanMs;
}

bool PengaturanPeranStore::sedangMuat()
{
    return muatBerjalan.hasil.sah();
}

bool PengaturanPeranStore::aktifDariServer()
{
    return dariServer;
}

QCoro::Task<void> PengaturanPeranStore::tungguMuat()
{
    // The copy keeps the shared result usable when the record is cleared or replaced during the
    // wait. Only the load that was running at the time of the call is awaited, not one started
    // later.
    const HasilBersama<bool> h = muatBerjalan.hasil;
    if (h.sah())
        co_await h;
}

QCoro::Task<void> PengaturanPeranStore::muat(UserSession session)
{
    // The number is taken before the request starts, so every older load still running is
    // overtaken from this moment, whether or not this one succeeds.
    const quint64 nomor = ++generasi;
    const HasilBersama<bool> h(_muatSelesai(std::move(session), nomor));
    muatBerjalan = MuatBerjalan{h, nomor};
    std::function<void(bool)> bersihkan = [nomor](bool) {
        // An overtaken load may finish after a newer one has been recorded. Without the comparison
        // it would clear the newer record, and sedangMuat would report no load while one is
        // running.
        if (muatBerjalan.nomor == nomor)
            muatBerjalan = MuatBerjalan{};
    };
    // Attached only after the record is stored; if the clean-up ran first, the finished load would
    // be recorded afterwards and stay there as if it were still running.
    h.saatSelesai(std::move(bersihkan));
    co_await h;
}

// Gives the load a value to return, since the shared result holds a bool. The value is always true
// and says nothing about where the settings came from; aktifDariServer tells that.
QCoro::Task<bool> PengaturanPeranStore::_muatSelesai(UserSession session, quint64 nomor)
{
    co_await _muat(std::move(session), nomor);
    co_return true;
}

// The session is taken by value because a coroutine outlives the caller's statement, and a
// reference could dangle after the first suspension. Results are collected in local variables and
// applied only after the check of the number.
QCoro::Task<void> PengaturanPeranStore::_muat(UserSession session, quint64 nomor)
{
    const QString kunci = _kunciCache(session);
    std::optional<PengaturanPeran> baru;
    std::optional<QString> tulisCache;
    bool hapusCache = false;
    try {
        const DaftarHeader headers = {
            {"Cache-Control", "no-cache"},
            {"Authorization", "Bearer " + session.token.toUtf8()},
        };
        const JawabanHttp j = co_await http::kirim(
            "GET", urlPeran(QStringLiteral("/peran/"), session, QStringLiteral(".json")), headers, {}, batasMuatMs);
        if (j.status == 200) {
            if (const std::optional<bj::object> o = objekJawaban(j)) {
                baru = PengaturanPeran::dariJson(*o);
                tulisCache = QString::fromStdString(json::tulis(*o));
            }
        } else if (j.status == 404) {
            // A 404 is a definite answer that no document is stored, so the built-in settings
            // apply and the cache is removed; otherwise the next offline start would bring back a
            // deleted document. Any other status leaves baru empty and leads to the cached copy.
            baru = PengaturanPeran::bawaan();
            hapusCache = true;
        }
    } catch (...) {
        // No answer, or a document that does not read: the cached copy stands in.
        baru.reset();
        tulisCache.reset();
    }
    // There is no co_await after this check, so nothing else on the UI thread can run between it
    // and the writes below. A new suspension point further down would need the check again.
    if (nomor != generasi)
        co_return; // a later load or a save has taken over

    QSettings &pref = preferensi();
    // Set before aktif, because assigning aktif notifies its observers at once, and one that asks
    // aktifDariServer must get the answer for the new value. It is decided before the cache is
    // tried, so a cached copy never counts as the server's word.
    dariServer = baru.has_value();
    if (!baru)
        baru = bacaCache(pref, kunci);
    aktif = baru ? *baru : PengaturanPeran::bawaan();
    if (tulisCache)
        pref.setValue(kunci, *tulisCache);
    if (hapusCache)
        pref.remove(kunci);
}

QCoro::Task<BookingResult> PengaturanPeranStore::simpan(UserSession session, PengaturanPeran dokumen)
{
    try {
        const DaftarHeader headers = {
            {"Authorization", "Bearer " + session.token.toUtf8()},
            {"Content-Type", "application/json"},
        };
        const JawabanHttp j = co_await http::kirim("POST", urlPeran(QStringLiteral("/api/peran/"), session, QString()),
                                                   headers, json::tulisBytes(dokumen.toJson()), batasSimpanMs);
        const std::optional<bj::object> balasan = objekJawaban(j);
        const bj::value *status = balasan ? balasan->if_contains("status") : nullptr;
        // Status 200 alone is not enough: the body must also hold "status" as a real boolean true,
        // so a page of some other kind answered with 200 does not count as saved.
        const bool ok = j.status == 200 && status && status->is_bool() && status->get_bool();
        if (ok) {
            // A separate copy gets the server's stamp and author. The same object is read back and
            // cached, so a later offline start gives the same settings as this save.
            bj::object salinan = dokumen.toJson();
            salinan["diubah"] = nilaiAtauNull(&*balasan, "diubah");
            salinan["oleh"] = nilaiAtauNull(&*balasan, "oleh");
            // The saved document as every load reads it back (a blank role name, say, reads as
            // the role's built-in name), so this machine shows what all the others show.
            PengaturanPeran baru = PengaturanPeran::dariJson(salinan);
            baru.diubah = baca::sMentah(*balasan, "diubah");
            baru.oleh = baca::sMentah(*balasan, "oleh");
            // Loads still in flight may carry the document from before this save; taking a new
            // number makes them discard their answers. A failed save takes no number, so running
            // loads keep their effect.
            ++generasi;
            dariServer = true;
            aktif = baru;
            preferensi().setValue(_kunciCache(session), QString::fromStdString(json::tulis(salinan)));
        }
        QString pesan;
        // The server's own message comes first, for refusals as well as successes; the built-in
        // texts fill in when there is none or it is null.
        if (const bj::value *m = balasan ? balasan->if_contains("message") : nullptr; m && !m->is_null())
            pesan = baca::sMentah(m);
        else if (ok)
            pesan = QStringLiteral("Tersimpan.");
        else
            pesan = QStringLiteral("Gagal menyimpan (HTTP %1).").arg(j.status);
        co_return BookingResult{ok, pesan};
    } catch (...) {
    }
    co_return BookingResult{false, QStringLiteral("Tidak dapat terhubung ke server pengaturan.")};
}

} // namespace lotwise
