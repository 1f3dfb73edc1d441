/*
 * Builds the descriptions of three accounting pages: each public function fills a TabMaster with
 * columns, detail rows, form fields and callbacks, then wraps it in a SpekMaster. Building one
 * sends no request; the callbacks talk to Kavera later, through the client they are handed, and
 * nothing is kept between calls. Sub-account and cash-flow saves post the form's values straight
 * away. A chart save first settles the parent against a freshly read chart, then the code, and
 * posts last, with one further attempt when an automatic code turns out to be taken. The form and
 * the save must agree on which fields a locked account keeps.
 */
#include "services/data_master_spek_akun.h"

#include <QHash>
#include <QSet>
#include <QStringList>

#include <algorithm>
#include <exception>
#include <utility>

#include "models/data_master.h"
#include "services/data_master_spek_blok.h"
#include "services/kavera_api.h"

namespace lotwise {

namespace {

// Levels of the chart: a root account is level 1, and nothing is deeper than 99.
constexpr qint64 levelMaks = 99;
// The names of the list are indented by one em space per level below the first, at most six.
constexpr qint64 takukMaks = 6;

// These texts reach the user as the message of a failed BookingResult, returned by simpanKodeAkun
// before it posts anything.
const QString pesanCashflow = QStringLiteral("Cash flow 1 harus dipilih & tidak boleh NON.");
const QString pesanIndukHilang = QStringLiteral("Induk akun tidak ditemukan.");
const QString pesanIndukSiklus = QStringLiteral("Induk akun tidak boleh akun ini sendiri atau turunannya.");
const QString pesanLevel = QStringLiteral("Level akun harus antara 1 dan 99.");
const QString pesanKodeAkar = QStringLiteral("Kode akun wajib diisi untuk akun tanpa induk.");
// Opens both failure messages of kodeOtomatis, so a failure text is never empty and callers can
// tell failure from success by that alone.
const QString awalKodeOtomatis = QStringLiteral("Kode akun otomatis tidak bisa diambil: ");
// Searched for inside Kavera's refusal, so it has to follow Kavera's own wording. If the two drift
// apart, kodeDitolak no longer recognises a taken code and the second attempt in simpanKodeAkun
// stops happening.
const QString kodeDipakai = QStringLiteral("Kode akun sudah digunakan");

// The text read as a whole number (optional sign and digits), nothing when it is not one or
// lies beyond qint64.
std::optional<qint64> bulat(const QString &teks)
{
    bool ok = false;
    const qint64 v = teks.toLongLong(&ok, 10);
    // A failed conversion yields 0, which is also a valid number, so the flag decides and not the
    // value.
    if (!ok)
        return std::nullopt;
    return v;
}

// The account's level as the list shows it: 1 when it is no whole number, held to 1..99.
qint64 levelTampil(const RekMaster &r)
{
    // For example "abc" gives 1, "0" gives 1 and "150" gives 99. This is for display;
    // simpanKodeAkun reads the parent's level unclamped so that it can refuse a bad one.
    return std::clamp(bulat(r.s("coa_level")).value_or(1), qint64(1), levelMaks);
}

QString namaBertakuk(const RekMaster &r)
{
    // Level 3 gives two spaces, level 9 gives min(8, 6) = 6. The level is at least 1 here, so the
    // count cannot be negative.
    const qint64 takuk = std::min(levelTampil(r) - 1, takukMaks);
    return QString(takuk, QChar(0x2003)) + r.s("coa_nm");
}

QString saldo(const RekMaster &r)
{
    // A value other than "D" or "K" is shown as it came, so an unexpected code stays visible
    // instead of being passed off as one of the two sides.
    const QString v = r.s("coa_saldo");
    if (v == u"D")
        return QStringLiteral("Debet");
    if (v == u"K")
        return QStringLiteral("Kredit");
    return v;
}

QString laporan(const RekMaster &r)
{
    // Uses the same test as the form's "Neraca / Laba Rugi" field, so the list and the form cannot
    // disagree about an account.
    return _labaRugi(r) ? QStringLiteral("Laba Rugi") : QStringLiteral("Neraca");
}

QString bukanNon(const QString &teks)
{
    // Hides the placeholder item "NON" in the list's cash-flow column. The match is exact,
    // including case.
    return teks == u"NON" ? QString() : teks;
}

// The clean text of the key, "" when it is "0" (no reference).
TeksRek acuan(QString kunci)
{
    // The key is captured by value because the returned function is stored in a form field and
    // runs long after this call has ended.
    return [kunci](const RekMaster &r) {
        const QString v = r.s(kunci);
        return v == u"0" ? QString() : v;
    };
}

bool tanpaAcuan(const QString &id)
{
    // Both spellings of "no reference" count: the form leaves an unchosen field empty, while
    // stored records and posts use "0".
    return id.isEmpty() || id == u"0";
}

bool terkunci(const RekMaster &r)
{
    // Asks whether there is a lock message, not what it says, so an account with an empty message
    // is locked too.
    return _terkunciEditable(r).has_value();
}

// ---- Chart of accounts ----

// The ids of the account and of every account below it: by the parent links of the chart
// and, for rows that carry no link, by the dotted code under the account's own code. Cyclic
// links in the chart end the walk rather than loop.
QSet<QString> diriDanTurunan(const QList<RekMaster> &bagan, const QString &id, const QString &kode)
{
    QSet<QString> hasil;
    // A new account has no id yet. The empty set then excludes nothing, and every account with an
    // id may be its parent.
    if (id.isEmpty())
        return hasil;
    hasil.insert(id);
    QHash<QString, QStringList> anak;
    // The trailing dot keeps siblings apart: code "1.1" gives "1.1.", which matches "1.1.3" but
    // not "1.10". An empty code must leave the prefix empty and the test below switched off, since
    // every text starts with the empty text.
    const QString awalKode = kode.isEmpty() ? QString() : kode + u'.';
    for (const RekMaster &r : bagan) {
        const QString idBaris = r.s("coa_id");
        if (idBaris.isEmpty())
            continue;
        // The code test is applied to rows with a parent link as well, so an account is found by
        // either route. The set absorbs those found by both.
        if (!awalKode.isEmpty() && r.s("coa_kd").startsWith(awalKode))
            hasil.insert(idBaris);
        // Links are gathered for the whole chart before the walk starts, because a child may be
        // listed ahead of its parent.
        const QString induk = r.s("coa_idinduk");
        if (!tanpaAcuan(induk))
            anak[induk].append(idBaris);
    }
    // The walk starts from the accounts found by code too, not just from the account itself, so
    // children linked to one of those are reached even when their own code lies elsewhere.
    QStringList antre(hasil.begin(), hasil.end());
    while (!antre.isEmpty()) {
        const QString berikut = antre.takeLast();
        // The result set doubles as the record of visited ids. An id is queued only when it is
        // new, so links such as A to B and back to A stop at the second visit to A.
        for (const QString &a : anak.value(berikut))
            if (!hasil.contains(a)) {
                hasil.insert(a);
                antre.append(a);
            }
    }
    return hasil;
}

// The options of "Induk akun": every account of the chart as "code · name", in Kavera's
// order, without the edited account and the accounts below it (a parent among them would
// make a cycle).
QCoro::Task<QList<PilihanMaster>> pilihanInduk(KlienMaster api, QString idDiri, QString kodeDiri)
{
    QCoro::Task<QList<RekMaster>> t = _daftarCoa(std::move(api));
    const QList<RekMaster> bagan = co_await std::move(t);
    // The exclusion needs the full chart, so it is worked out after the read. With both texts
    // empty, as for a new account, nothing is left out.
    const QSet<QString> keluar = diriDanTurunan(bagan, idDiri, kodeDiri);
    QList<PilihanMaster> hasil;
    hasil.reserve(bagan.size());
    for (const RekMaster &r : bagan) {
        const QString id = r.s("coa_id");
        if (!id.isEmpty() && !keluar.contains(id))
            hasil.append({id, _gabung({r.s("coa_kd"), r.s("coa_nm")})});
    }
    co_return hasil;
}

// Makes the form's fields in display order. Their keys are the names simpanKodeAkun looks up in
// the submitted values, so a key changed here has to change there as well.
QList<IsianMaster> isianAkun(const std::optional<RekMaster> &diubah)
{
    // Shared by the parent, code and name fields. simpanKodeAkun takes the stored values for those
    // same three when the account is locked; a field added to one side must be added to the other,
    // or the form would accept an edit that the save ignores.
    const std::function<bool(const RekMaster &)> kunciTerkunci = terkunci;
    QString idDiri;
    QString kodeDiri;
    // Copied out because the option loader below runs after this function has returned, when the
    // reference to the edited record may no longer hold.
    if (diubah) {
        idDiri = diubah->s("coa_id");
        kodeDiri = diubah->s("coa_kd");
    }

    IsianMaster induk;
    induk.kunci = QStringLiteral("coa_idinduk");
    induk.label = QStringLiteral("Induk akun");
    induk.jenis = JenisIsian::pilihan;
    // A root account has no parent to choose: it may stay without one.
    induk.wajib = !(diubah && tanpaAcuan(diubah->s("coa_idinduk")));
    induk.lebarPenuh = true;
    // Turns a stored "0" into an empty field, so a root account opens with no parent chosen
    // instead of with the id "0", which is no option.
    induk.nilaiAwal = acuan(QStringLiteral("coa_idinduk"));
    induk.muatPilihan = [idDiri, kodeDiri](KlienMaster api) { return pilihanInduk(std::move(api), idDiri, kodeDiri); };
    induk.dikunci = kunciTerkunci;

    IsianMaster kode;
    kode.kunci = QStringLiteral("coa_kd");
    kode.label = QStringLiteral("Kode akun");
    kode.nilaiAwal = _teks(QStringLiteral("coa_kd"));
    // The field is not marked as required because an empty code is a request for the next one.
    // That works only under a parent; simpanKodeAkun refuses an empty code for an account that
    // stays a root.
    kode.petunjuk = QStringLiteral("Kosongkan untuk kode otomatis, mis. 1.1.1.10");
    kode.dikunci = kunciTerkunci;

    IsianMaster nama;
    nama.kunci = QStringLiteral("coa_nm");
    nama.label = QStringLiteral("Nama akun");
    nama.wajib = true;
    nama.nilaiAwal = _teks(QStringLiteral("coa_nm"));
    nama.dikunci = kunciTerkunci;

    IsianMaster saldoNormal;
    saldoNormal.kunci = QStringLiteral("coa_saldo");
    saldoNormal.label = QStringLiteral("Saldo normal");
    saldoNormal.jenis = JenisIsian::pilihan;
    saldoNormal.wajib = true;
    saldoNormal.nilaiAwal = _teks(QStringLiteral("coa_saldo"));
    saldoNormal.muatPilihan = _pilihanTetap(
        {{QStringLiteral("D"), QStringLiteral("Debet")}, {QStringLiteral("K"), QStringLiteral("Kredit")}});

    IsianMaster nl;
    nl.kunci = QStringLiteral("n_l");
    nl.label = QStringLiteral("Neraca / Laba Rugi");
    nl.jenis = JenisIsian::pilihan;
    nl.wajib = true;
    // Reduces the stored flag to one of the two option values. The save compares the chosen value
    // with "L", so these letters have to match the options and that comparison.
    nl.nilaiAwal = [](const RekMaster &r) { return _labaRugi(r) ? QStringLiteral("L") : QStringLiteral("N"); };
    nl.muatPilihan = _pilihanTetap(
        {{QStringLiteral("N"), QStringLiteral("Neraca")}, {QStringLiteral("L"), QStringLiteral("Laba Rugi")}});

    IsianMaster grup;
    grup.kunci = QStringLiteral("gcoa_id");
    grup.label = QStringLiteral("Grup laporan keuangan");
    grup.jenis = JenisIsian::pilihan;
    grup.lebarPenuh = true;
    grup.bagian = QStringLiteral("Laporan");
    grup.nilaiAwal = acuan(QStringLiteral("gcoa_id"));
    grup.muatPilihan = _dari(QStringLiteral("Ctrl_11000_master/group_akun"), FormBody{}, QStringLiteral("group_akun"),
                             QStringLiteral("setcoa_id"), QStringLiteral("setcoa_label"));

    IsianMaster cf1;
    cf1.kunci = QStringLiteral("cf_id");
    cf1.label = QStringLiteral("Cash flow 1");
    cf1.jenis = JenisIsian::pilihan;
    // Not required by itself: an empty choice is saved as "0". The save refuses it only when the
    // second cash flow is chosen without this one.
    cf1.nilaiAwal = acuan(QStringLiteral("cf_id"));
    cf1.muatPilihan = _pilihanCf();

    // Starts as a copy, so the field type and the option loader carry over. The key, label and
    // initial value must all be replaced, or both fields would read and write the first cash flow.
    IsianMaster cf2 = cf1;
    cf2.kunci = QStringLiteral("cf_id_2");
    cf2.label = QStringLiteral("Cash flow 2");
    cf2.nilaiAwal = acuan(QStringLiteral("cf_id_2"));

    return {induk, kode, nama, saldoNormal, nl, grup, cf1, cf2};
}

// The form's fields depend on the edited account (its parent options leave it out), so they
// are made when the form opens.
QCoro::Task<QList<IsianMaster>> muatIsianAkun(KlienMaster, std::optional<RekMaster> diubah)
{
    co_return isianAkun(diubah);
}

// The next-code read answers an object that names no record, which rincianMaster (a read of
// one record by its id) refuses; this client reads that answer as the plain object it is, with
// the same session.
class KlienKodeAkun : public KaveraApi {
public:
    using KaveraApi::KaveraApi;

    QCoro::Task<QString> nomorBerikut(FormBody fields)
    {
        QCoro::Task<Baris> t = _json(QStringLiteral("Kode_akun/get_kode_akun"), std::move(fields));
        const Baris jawab = co_await std::move(t);
        // An answer without an object under "data" ends in an exception, which kodeOtomatis turns
        // into a message. An object with an empty "coa_kd" passes here and is caught there.
        const boost::json::value *data = jawab.nilai("data");
        if (!data || !data->is_object())
            throw ApiException(QStringLiteral("Data tidak ditemukan."));
        co_return RekMaster(Baris(jawab.bagikan(), &data->get_object())).s("coa_kd");
    }
};

// The next free code under the parent: the parent's code, ".", and the number Kavera gives;
// or the failure's message.
QCoro::Task<std::pair<QString, QString>> kodeOtomatis(KlienMaster api, RekMaster induk)
{
    // One half of the returned pair is filled: the code on success, the message on failure.
    // Exceptions do not leave this function, so the caller needs no handler around the await.
    try {
        // The client has to outlive the call, since nomorBerikut is a member coroutine that works
        // on this object while suspended. Holding it in this coroutine's own frame ensures that.
        const auto klien = std::make_shared<KlienKodeAkun>(api->session);
        QCoro::Task<QString> t = klien->nomorBerikut(FormBody{{QStringLiteral("kode_induk"), induk.s("coa_kd")},
                                                              {QStringLiteral("level_induk"), induk.s("coa_level")}});
        const QString nomor = co_await std::move(t);
        // Without this check an empty number would give a code that ends in a dot, such as
        // "1.1.1.".
        if (nomor.isEmpty())
            co_return std::pair{QString(), awalKodeOtomatis + QStringLiteral("Kavera tidak memberi kode.")};
        co_return std::pair{induk.s("coa_kd") + u'.' + nomor, QString()};
    } catch (...) {
        co_return std::pair{QString(), awalKodeOtomatis + pesanGalat(std::current_exception())};
    }
}

bool kodeDitolak(const BookingResult &r)
{
    // Counts only a plain refusal that names the taken code. A result marked takPasti or
    // sesiBerakhir does not qualify even if its text matches, so it never leads to a second post.
    return !r.ok && !r.takPasti && !r.sesiBerakhir && r.pesan.contains(kodeDipakai, Qt::CaseInsensitive);
}

// Saves a new or an edited account. The checks run from cheap to costly: the form's own values
// first, then the chart, then the automatic code, and the post last, so a refused form changes
// nothing at Kavera. Failures in the chart read or the code read come back as a BookingResult with
// their message.
QCoro::Task<BookingResult> simpanKodeAkun(KlienMaster api, std::optional<RekMaster> diubah, NilaiForm nilai,
                                          std::optional<QString>)
{
    // Reads a reference from the form, with "0" for an unchosen one, which is how records spell
    // it. The capture by reference holds across the awaits because the form values are a parameter
    // kept in the coroutine's frame.
    const auto v = [&nilai](const QString &kunci) {
        const QString x = nilai[kunci];
        return x.isEmpty() ? QStringLiteral("0") : x;
    };
    const QString cf1 = v(QStringLiteral("cf_id"));
    const QString cf2 = v(QStringLiteral("cf_id_2"));
    // For example an empty "cf_id" with "cf_id_2" set to "7" becomes "0" and "7", and is refused
    // before any request is made.
    if (cf2 != u"0" && cf1 == u"0")
        co_return BookingResult{false, pesanCashflow};

    // A locked account keeps its parent, code and name whatever the form holds; a root
    // account keeps its place (parent "0" and its stored level) unless a parent is chosen.
    const bool kunci = diubah && terkunci(*diubah);
    const bool akar = diubah && tanpaAcuan(diubah->s("coa_idinduk"));
    // The form's values are ignored for a locked account, so the rule does not rest on the fields
    // having been disabled in the form.
    QString idInduk = kunci ? diubah->s("coa_idinduk") : nilai[QStringLiteral("coa_idinduk")].trimmed();
    QString kode = kunci ? diubah->s("coa_kd") : nilai[QStringLiteral("coa_kd")].trimmed();
    const QString nama = kunci ? diubah->s("coa_nm") : nilai[QStringLiteral("coa_nm")];
    // True only for an existing root account for which no parent was chosen. A new account without
    // a parent therefore falls into the branch below and is refused.
    const bool tetapAkar = akar && tanpaAcuan(idInduk);

    // After the checks this is empty only when the account stays a root, and then there is an
    // edited record. The body builder below relies on that when it falls back to that record.
    std::optional<RekMaster> induk;
    if (!tetapAkar) {
        if (tanpaAcuan(idInduk))
            co_return BookingResult{false, pesanIndukHilang};
        QList<RekMaster> bagan;
        try {
            // The chart is read again at save time, because accounts may have been added, moved or
            // removed since the form loaded its options.
            QCoro::Task<QList<RekMaster>> t = _daftarCoa(api);
            bagan = co_await std::move(t);
        } catch (...) {
            co_return BookingResult{false, pesanGalat(std::current_exception())};
        }
        // The whole parent row is kept, not just its id: its level is checked below, and its code
        // and level are needed for the automatic code.
        for (const RekMaster &r : bagan)
            if (r.s("coa_id") == idInduk) {
                induk = r;
                break;
            }
        if (!induk)
            co_return BookingResult{false, pesanIndukHilang};
        // The form does not offer these parents, but its options came from an earlier read, so the
        // rule is checked again on the fresh chart. The stored code is used here, not the one just
        // typed, because the accounts below still carry the stored one as their prefix.
        if (diubah && diriDanTurunan(bagan, diubah->s("coa_id"), diubah->s("coa_kd")).contains(idInduk))
            co_return BookingResult{false, pesanIndukSiklus};
        // The new level is the parent's plus one, 1..99; a parent level that is no whole
        // number counts as 0.
        const qint64 levelInduk = bulat(induk->s("coa_level")).value_or(0);
        // A parent at level 98 is accepted and gives a child at 99; a parent at 99 is refused, as
        // is one at -1. Text such as "abc" counts as 0 and gives level 1.
        if (levelInduk < 0 || levelInduk >= levelMaks)
            co_return BookingResult{false, pesanLevel};
    } else if (kode.isEmpty()) {
        // The automatic code is made from a parent's code, so a root account has nothing to derive
        // it from.
        co_return BookingResult{false, pesanKodeAkar};
    }

    // Can be true only when a parent was found, since a root account with an empty code has
    // already been refused. That makes reading the parent below valid, here and at the second
    // attempt. It also records that the user did not type the code.
    const bool otomatis = kode.isEmpty();
    if (otomatis) {
        QCoro::Task<std::pair<QString, QString>> t = kodeOtomatis(api, *induk);
        const auto [baru, galat] = co_await std::move(t);
        // Nothing has been posted at this point, so the message alone describes the outcome.
        if (!galat.isEmpty())
            co_return BookingResult{false, galat};
        kode = baru;
    }

    const QString path = diubah ? QStringLiteral("Kode_akun/update") : QStringLiteral("Kode_akun/create");
    const QString awalAktivitas = diubah ? QStringLiteral("Ubah kode akun ") : QStringLiteral("Tambah kode akun ");
    // A function rather than a value because the post may be made twice with different codes. The
    // code is its one argument; everything else is taken from this coroutine's frame, so both
    // posts carry the same values.
    const auto body = [&](const QString &k) {
        FormBody b;
        if (induk) {
            b = bodyKodeAkun(cf1, cf2, nilai[QStringLiteral("gcoa_id")], *induk, k,
                             nilai[QStringLiteral("n_l")] == u"L", diubah, nama, nilai[QStringLiteral("coa_saldo")]);
        } else {
            // A root account is saved where it is: the same fields, its own parent "0", level
            // and account group.
            b = bodyKodeAkun(cf1, cf2, nilai[QStringLiteral("gcoa_id")], *diubah, k,
                             nilai[QStringLiteral("n_l")] == u"L", diubah, nama, nilai[QStringLiteral("coa_saldo")]);
            // These have to come after the assignment above, which replaces the whole body and
            // would discard anything set earlier.
            b.set(QStringLiteral("coa_level"), diubah->kirim("coa_level"));
            b.set(QStringLiteral("coa_idinduk"), QStringLiteral("0"));
            b.set(QStringLiteral("coa_grp"), diubah->kirim("coa_grp"));
        }
        return b;
    };

    QCoro::Task<BookingResult> t = api->simpanMaster(path, body(kode), awalAktivitas + kode + u' ' + nama);
    BookingResult hasil = co_await std::move(t);
    // A code typed by the user is never swapped for another: its refusal goes back as it is, so
    // the user can decide. The same holds for a success and for any other kind of failure.
    if (!otomatis || !kodeDitolak(hasil))
        co_return hasil;

    // Someone else took the code between the read and the save: Kavera refused the post, so
    // it went nowhere. One fresh code, one more post.
    QCoro::Task<std::pair<QString, QString>> tk = kodeOtomatis(api, *induk);
    const auto [lagi, galat] = co_await std::move(tk);
    // If no fresh code can be had, the first refusal is what the user sees. The same code again
    // would merely repeat the refused post.
    if (!galat.isEmpty() || lagi == kode)
        co_return hasil;
    QCoro::Task<BookingResult> t2 = api->simpanMaster(path, body(lagi), awalAktivitas + lagi + u' ' + nama);
    BookingResult kedua = co_await std::move(t2);
    // This result is final even if the second code was taken as well, so a save never makes more
    // than two posts.
    co_return kedua;
}

// ---- Sub-accounts ----

// The rows that carry an id under the key, in answer order.
QList<RekMaster> denganId(QList<RekMaster> rows, const QString &kunci)
{
    // Removes rows in place and keeps the order of the rest. The detail read, the update and the
    // delete address a row by this id, so one with "" or "0" could not be opened or changed.
    rows.removeIf([&kunci](const RekMaster &r) { return tanpaAcuan(r.s(kunci)); });
    return rows;
}

// Reads the list itself instead of using _daftarDari, because the rows must pass through denganId
// before they are shown.
QCoro::Task<QList<RekMaster>> muatSubAkun(KlienMaster api, std::optional<QString>)
{
    QCoro::Task<QList<RekMaster>> t =
        api->daftarMaster(QStringLiteral("Sub_akun/getAll"), FormBody{}, QStringLiteral("data"));
    QList<RekMaster> rows = co_await std::move(t);
    co_return denganId(std::move(rows), QStringLiteral("by_id"));
}

QCoro::Task<BookingResult> simpanSubAkun(KlienMaster api, std::optional<RekMaster> diubah, NilaiForm nilai,
                                         std::optional<QString>)
{
    const QString nama = nilai[QStringLiteral("by_nm")];
    // The id comes from the edited record and not from the form; for a new sub-account it is
    // empty. The path below is chosen by the same test, so an update goes out with its record's
    // id.
    FormBody body = bodySubAkun(nilai[QStringLiteral("coa_id")], diubah ? diubah->s("by_id") : QString(),
                                nilai[QStringLiteral("by_kd")], nama);
    QCoro::Task<BookingResult> t = api->simpanMaster(
        diubah ? QStringLiteral("Sub_akun/update") : QStringLiteral("Sub_akun/create"), std::move(body),
        (diubah ? QStringLiteral("Ubah sub akun ") : QStringLiteral("Tambah sub akun ")) + nama);
    BookingResult hasil = co_await std::move(t);
    co_return hasil;
}

// ---- Cash-flow items ----

QCoro::Task<QList<RekMaster>> muatCashflow(KlienMaster api, std::optional<QString>)
{
    // The answer key differs from that of the sub-accounts: "list_data" here, "data" there.
    QCoro::Task<QList<RekMaster>> t =
        api->daftarMaster(QStringLiteral("Set_item_cashflow/tampilData"), FormBody{}, QStringLiteral("list_data"));
    QList<RekMaster> rows = co_await std::move(t);
    co_return denganId(std::move(rows), QStringLiteral("cf_id"));
}

QCoro::Task<BookingResult> simpanCashflow(KlienMaster api, std::optional<RekMaster> diubah, NilaiForm nilai,
                                          std::optional<QString>)
{
    const QString kode = nilai[QStringLiteral("cf_kd")];
    // As with sub-accounts, the edited record supplies the id and decides between update and
    // create. The code is kept in its own variable because the activity text needs it after the
    // body has been moved away.
    FormBody body = bodyItemCashflow(nilai[QStringLiteral("cf_grp")], nilai[QStringLiteral("cf_grp_s1")],
                                     nilai[QStringLiteral("cf_grp_s2")], diubah ? diubah->s("cf_id") : QString(), kode,
                                     nilai[QStringLiteral("cf_stat")]);
    QCoro::Task<BookingResult> t = api->simpanMaster(
        diubah ? QStringLiteral("Set_item_cashflow/update") : QStringLiteral("Set_item_cashflow/create"),
        std::move(body),
        (diubah ? QStringLiteral("Ubah item cashflow ") : QStringLiteral("Tambah item cashflow ")) + kode);
    BookingResult hasil = co_await std::move(t);
    co_return hasil;
}

// Makes a required text field whose initial value is the record's text under the same key.
IsianMaster isianTeks(QString kunci, QString label, bool lebarPenuh, std::optional<QString> petunjuk = std::nullopt)
{
    IsianMaster i;
    // The key is copied here and moved into the reader further down. The order matters: after the
    // move this variable can no longer be relied on to hold the key.
    i.kunci = kunci;
    i.label = std::move(label);
    i.wajib = true;
    i.lebarPenuh = lebarPenuh;
    i.nilaiAwal = _teks(std::move(kunci));
    i.petunjuk = std::move(petunjuk);
    return i;
}

// Makes a required choice field. The reader of the initial value is passed in because references
// need acuan, which empties a "0", while plain texts need _teks.
IsianMaster isianPilihan(QString kunci, QString label, bool lebarPenuh, TeksRek awal, MuatPilihan muat)
{
    IsianMaster i;
    i.kunci = std::move(kunci);
    i.label = std::move(label);
    i.jenis = JenisIsian::pilihan;
    i.wajib = true;
    i.lebarPenuh = lebarPenuh;
    i.nilaiAwal = std::move(awal);
    i.muatPilihan = std::move(muat);
    return i;
}

NilaiUrutMaster urutKode(const RekMaster &r)
{
    // Wraps the padded code in the type a column's last slot returns. The chart and the
    // sub-account list both use it for "coa_kd".
    return _urutKode(r.s("coa_kd"));
}

} // namespace

// Describes the chart page. It differs from the other two in making its form fields on opening and
// in having locks.
SpekMaster spekAkun()
{
    TabMaster tab;
    tab.label = QStringLiteral("Kode Akun");
    tab.sebutan = QStringLiteral("kode akun");
    tab.muatDaftar = _daftarDari(QStringLiteral("Kode_akun/getAll"),
                                 FormBody{{QStringLiteral("coa_kd"), QString()},
                                          {QStringLiteral("coa_nm"), QString()},
                                          {QStringLiteral("setcoa_id"), QString()},
                                          {QStringLiteral("cf_id"), QString()},
                                          {QStringLiteral("induk"), QStringLiteral("0")},
                                          {QStringLiteral("grp_nama"), QString()}},
                                 QStringLiteral("list_data"));
    // Column entries are positional, so the order of the parts matters, and {} leaves a slot
    // unset. The name column shows the indented text but hands the plain name to its last slot,
    // which keeps the leading spaces out of it.
    tab.kolom = {
        {QStringLiteral("Kode"), 3, false, _teks(QStringLiteral("coa_kd")), {}, urutKode},
        {QStringLiteral("Nama Akun"), 6, false, namaBertakuk, _teks(QStringLiteral("gcoa_nm")),
         [](const RekMaster &r) -> NilaiUrutMaster { return r.s("coa_nm"); }},
        {QStringLiteral("Kelompok"), 3, false, _teks(QStringLiteral("grp_nama")), {}, {}},
        {QStringLiteral("Saldo"), 2, false, saldo, {}, {}},
        {QStringLiteral("Laporan"), 2, false, laporan, {}, {}},
        {QStringLiteral("Cash Flow"),
         3,
         false,
         [](const RekMaster &r) { return bukanNon(r.s("cf_nm")); },
         [](const RekMaster &r) { return bukanNon(r.s("cf_nm_2")); },
         {}},
    };
    tab.judulBaris = _teks(QStringLiteral("coa_nm"));
    tab.subjudulBaris = [](const RekMaster &r) { return _gabung({r.s("coa_kd"), r.s("grp_nama")}); };
    // The extra key "editable" is passed along for the lock. _terkunciEditable looks in the record
    // for "_editable", and a record without it counts as unlocked.
    tab.muatRincian = _rincianDari(QStringLiteral("Kode_akun/getById"), QStringLiteral("coa_id"),
                                   QStringLiteral("data"), {QStringLiteral("editable")});
    tab.rincian = {
        {QStringLiteral("Kode"), _teks(QStringLiteral("coa_kd"))},
        {QStringLiteral("Nama akun"), _teks(QStringLiteral("coa_nm"))},
        {QStringLiteral("Induk"),
         [](const RekMaster &r) {
             return _gabung({r.s("coaKodeInduk"), r.s("coaNamaInduk")});
         }},
        {QStringLiteral("Level"), _teks(QStringLiteral("coa_level"))},
        {QStringLiteral("Kelompok"), _teks(QStringLiteral("grp_nama"))},
        {QStringLiteral("Saldo normal"), saldo},
        {QStringLiteral("Laporan"), laporan},
        {QStringLiteral("Grup laporan keuangan"), _teks(QStringLiteral("gcoa_nm"))},
        {QStringLiteral("Akun kas"),
         [](const RekMaster &r) {
             // Anything other than an empty text or "0" reads as "Ya". This is wider than _ya,
             // which accepts "1" alone.
             return tanpaAcuan(r.s("coa_iskas")) ? QStringLiteral("Tidak") : QStringLiteral("Ya");
         }},
        {QStringLiteral("Terakhir diubah"),
         [](const RekMaster &r) { return _tanggal(r, QStringLiteral("coa_update")); }},
    };
    // Set in place of a fixed field list, because the parent options and the required mark depend
    // on the edited account.
    tab.form.muatIsian = muatIsianAkun;
    tab.form.bolehTambah = true;
    tab.form.simpan = simpanKodeAkun;
    // The explicit return type makes the joined text a QString inside the function, independent of
    // what type the + expression itself has.
    tab.hapus = _hapusDengan(QStringLiteral("Kode_akun/delete"), QStringLiteral("coa_id"), QStringLiteral("coa_id"),
                             QStringLiteral("kode akun"),
                             [](const RekMaster &r) -> QString { return r.s("coa_kd") + u' ' + r.s("coa_nm"); });
    tab.terkunci = _terkunciEditable;
    // A locked account can still be edited because the lock covers only its parent, code and name.
    // The balance side, the report, the group and the cash flows remain open, and the save keeps
    // to the same split.
    tab.bolehUbahTerkunci = true;
    tab.petunjukCari = QStringLiteral("Kode, nama, kelompok");

    SpekMaster spek;
    spek.judul = QStringLiteral("Kode Akun");
    spek.subjudul = QStringLiteral("bagan akun (COA), kelompok & laporan");
    // Copies the tab, so the tab must be complete by now: a change made to it after this line
    // would not reach the page.
    spek.daftarTab = {tab};
    return spek;
}

// Describes the sub-account page. Its fields are the same for a new and an edited record, so they
// are listed directly in the form.
SpekMaster spekSubAkun()
{
    TabMaster tab;
    tab.label = QStringLiteral("Sub Akun");
    tab.sebutan = QStringLiteral("sub akun");
    tab.muatDaftar = muatSubAkun;
    tab.kolom = {
        {QStringLiteral("Kode"), 2, false, _teks(QStringLiteral("by_kd")), {}, {}},
        {QStringLiteral("Nama Sub Akun"), 5, false, _teks(QStringLiteral("by_nm")), {}, {}},
        {QStringLiteral("Kode Akun"), 4, false, _teks(QStringLiteral("coa_kd")), _teks(QStringLiteral("coa_nm")),
         urutKode},
    };
    tab.judulBaris = _teks(QStringLiteral("by_nm"));
    tab.subjudulBaris = _teks(QStringLiteral("by_kd"));
    tab.muatRincian = _rincianDari(QStringLiteral("Sub_akun/get"), QStringLiteral("by_id"));
    tab.rincian = {
        {QStringLiteral("Kode"), _teks(QStringLiteral("by_kd"))},
        {QStringLiteral("Nama sub akun"), _teks(QStringLiteral("by_nm"))},
        {QStringLiteral("Kode akun"),
         [](const RekMaster &r) {
             return _gabung({r.s("coa_kd"), r.s("coa_nm")});
         }},
    };
    // The keys have to match those simpanSubAkun reads. The account field uses acuan, so a stored
    // "0" opens as an empty choice that must be filled in.
    tab.form.isian = {
        isianTeks(QStringLiteral("by_kd"), QStringLiteral("Kode"), false, QStringLiteral("mis. A40")),
        isianTeks(QStringLiteral("by_nm"), QStringLiteral("Nama sub akun"), false),
        isianPilihan(QStringLiteral("coa_id"), QStringLiteral("Kode akun"), true, acuan(QStringLiteral("coa_id")),
                     _pilihanCoa),
    };
    tab.form.simpan = simpanSubAkun;
    // "by_id" is given twice because one argument names the posted field and the other the
    // record's key. They happen to be equal here.
    tab.hapus = _hapusDengan(QStringLiteral("Sub_akun/delete"), QStringLiteral("by_id"), QStringLiteral("by_id"),
                             QStringLiteral("sub akun"), _teks(QStringLiteral("by_nm")));
    tab.petunjukCari = QStringLiteral("Kode, nama, akun");

    SpekMaster spek;
    spek.judul = QStringLiteral("Sub Akun");
    spek.subjudul = QStringLiteral("rincian biaya per kode akun");
    spek.daftarTab = {tab};
    return spek;
}

// Describes the cash-flow item page. An item has no single name, so its third grouping text,
// "cf_grp_s2", serves as the title of the row and as the name in the delete activity.
SpekMaster spekCashflow()
{
    TabMaster tab;
    tab.label = QStringLiteral("Item Cashflow");
    tab.sebutan = QStringLiteral("item cashflow");
    tab.muatDaftar = muatCashflow;
    tab.kolom = {
        {QStringLiteral("Kode"), 2, false, _teks(QStringLiteral("cf_kd")), {}, {}},
        {QStringLiteral("Uraian"),
         6,
         false,
         _teks(QStringLiteral("cf_grp_s2")),
         _teks(QStringLiteral("cf_grp_s1")),
         {}},
        {QStringLiteral("Grup"), 4, false, _teks(QStringLiteral("cf_grp")), {}, {}},
        {QStringLiteral("Status"), 1, false, _teks(QStringLiteral("cf_stat")), {}, {}},
    };
    tab.judulBaris = _teks(QStringLiteral("cf_grp_s2"));
    tab.subjudulBaris = [](const RekMaster &r) { return _gabung({r.s("cf_kd"), r.s("cf_grp")}); };
    tab.muatRincian = _rincianDari(QStringLiteral("Set_item_cashflow/edit"), QStringLiteral("cf_id"));
    tab.rincian = {
        {QStringLiteral("Kode"), _teks(QStringLiteral("cf_kd"))},
        {QStringLiteral("Grup"), _teks(QStringLiteral("cf_grp"))},
        {QStringLiteral("Sub grup"), _teks(QStringLiteral("cf_grp_s1"))},
        {QStringLiteral("Uraian"), _teks(QStringLiteral("cf_grp_s2"))},
        {QStringLiteral("Status"), _teks(QStringLiteral("cf_stat"))},
        {QStringLiteral("Terakhir diubah"),
         [](const RekMaster &r) { return _tanggal(r, QStringLiteral("cf_update")); }},
    };
    // Status and group are stored as plain text rather than as ids, so their options come from
    // _teksDari, where value and label are the same text, and the initial value is read without
    // the "0" rule.
    tab.form.isian = {
        isianTeks(QStringLiteral("cf_kd"), QStringLiteral("Kode"), false, QStringLiteral("mis. A12")),
        isianPilihan(QStringLiteral("cf_stat"), QStringLiteral("Status"), false, _teks(QStringLiteral("cf_stat")),
                     _teksDari(QStringLiteral("Set_item_cashflow/getStatusCashflow"), QStringLiteral("label"))),
        isianPilihan(QStringLiteral("cf_grp"), QStringLiteral("Grup"), true, _teks(QStringLiteral("cf_grp")),
                     _teksDari(QStringLiteral("Set_item_cashflow/selectGrupCashflow"), QStringLiteral("cf_grp"))),
        isianTeks(QStringLiteral("cf_grp_s1"), QStringLiteral("Sub grup"), true,
                  QStringLiteral("mis. Penerimaan Arus Kas dari Kegiatan Operasional")),
        isianTeks(QStringLiteral("cf_grp_s2"), QStringLiteral("Uraian"), true),
    };
    tab.form.simpan = simpanCashflow;
    tab.hapus =
        _hapusDengan(QStringLiteral("Set_item_cashflow/delete"), QStringLiteral("cf_id"), QStringLiteral("cf_id"),
                     QStringLiteral("item cashflow"), _teks(QStringLiteral("cf_grp_s2")));
    tab.petunjukCari = QStringLiteral("Kode, grup, uraian");

    SpekMaster spek;
    spek.judul = QStringLiteral("Item Cashflow");
    spek.subjudul = QStringLiteral("pos laporan arus kas");
    spek.daftarTab = {tab};
    return spek;
}

} // namespace lotwise
