// The customers of each project.

#include "services/data_master_spek_konsumen.h"

#include <QRegularExpression>

#include <memory>
#include <utility>

#include "models/data_master.h"
#include "services/data_master_spek_blok.h"
#include "services/kavera_api.h"
#include "utils/format.h"

namespace lotwise {

using namespace Qt::StringLiterals;

namespace {

// kodeDitolak looks for this text inside Kavera's message. If the wording stops matching, a taken
// code is no longer recognised and simpanKonsumen returns the refusal without trying a fresh code.
const QString kodeDipakai = u"Kode konsumen sudah digunakan"_s;

// The pieces of a plain decimal text (sign, whole digits, fraction digits), leading zeros of
// the whole part and trailing zeros of the fraction dropped; nothing for any other text.
struct Desimal {
    // Kept apart from the digits, so "-0" gives true together with bulat "0". Whoever prints the
    // number must decide about the sign, as _rp does.
    bool negatif = false;
    QString bulat{}; // at least "0"
    // "" when the text has no fraction or one of zeros only.
    QString pecahan{};
};

// Works on the text and not on a double, so an amount with more digits than a double can hold
// keeps every one of them.
std::optional<Desimal> desimal(const QString &teks)
{
    static const QRegularExpression pola(u"^([+-]?)(\\d*)(?:\\.(\\d*))?$"_s);
    const QRegularExpressionMatch m = pola.match(teks);
    // Both digit groups are optional in the pattern, so it also matches "", "-" and "."; at least
    // one digit is demanded here. ".5" and "5." are accepted.
    if (!m.hasMatch() || (m.capturedLength(2) == 0 && m.capturedLength(3) == 0))
        return std::nullopt;
    Desimal d;
    d.negatif = m.captured(1) == u"-";
    QString bulat = m.captured(2);
    qsizetype awal = 0;
    // Stops before the last digit, so "007" gives "7" and "000" gives "0". For an empty text the
    // bound is -1, which works because qsizetype is signed.
    while (awal < bulat.size() - 1 && bulat.at(awal) == u'0')
        ++awal;
    d.bulat = bulat.isEmpty() ? u"0"_s : bulat.mid(awal);
    QString pecahan = m.captured(3);
    // "50" becomes "5" and "00" becomes "", so an empty fraction reliably means a whole number.
    while (pecahan.endsWith(u'0'))
        pecahan.chop(1);
    d.pecahan = pecahan;
    return d;
}

// The digits plus one, as text ("999" gives "1000").
QString tambahSatu(QString digit)
{
    // Carries from the right: in "1299" both nines turn to 0, then 2 becomes 3 and "1300" is
    // returned. Being text, it has no upper limit. The argument must hold digits only.
    for (qsizetype i = digit.size() - 1; i >= 0; --i) {
        if (digit.at(i) != u'9') {
            digit[i] = QChar(digit.at(i).unicode() + 1);
            return digit;
        }
        digit[i] = u'0';
    }
    // Reached when no digit stopped the carry, so the number grows by one place.
    return u'1' + digit;
}

// Expects digits without a sign: "-123456" would come out as "-.123.456". That is why _rp puts the
// minus in front of the result.
QString kelompokRibuan(const QString &digit)
{
    QString hasil;
    hasil.reserve(digit.size() + digit.size() / 3);
    for (qsizetype i = 0; i < digit.size(); ++i) {
        // A dot goes before a digit when the count of digits from it to the end is a multiple of
        // three: "1234567" gets dots at i = 1 and i = 4, giving "1.234.567". The test i > 0 keeps
        // "123" from starting with a dot.
        if (i > 0 && (digit.size() - i) % 3 == 0)
            hasil += u'.';
        hasil += digit.at(i);
    }
    return hasil;
}

// Used where the record stores "0" for nothing chosen; only the exact text "0" is blanked.
QString nolJadiKosong(const RekMaster &r, const char *kunci)
{
    const QString s = r.s(kunci);
    return s == u"0" ? QString() : s;
}

// The keys simpanKonsumen checks as amounts. They must match the uang fields of isianKonsumen, and
// a key added here needs its own label in simpanKonsumen, where the last label serves for whatever
// is not named.
const QStringList kPenghasilan{u"cus_hsl_gaji"_s, u"cus_hsl_tmbhn"_s, u"cus_pengeluaran"_s};

// ---- the save

// The look-up after a create that went out without an answer: the project's customers read
// afresh (never Kavera's cached answer, which would not hold a customer saved a moment ago).
class KlienKonsumen : public KaveraApi {
public:
    using KaveraApi::KaveraApi;

    QCoro::Task<bool> adaKode(QString proyekId, QString kode)
    {
        // Declared outside the try because the rows are read after it.
        Baris jawab;
        try {
            QCoro::Task<Baris> t =
                _json(u"Customer/getAll"_s, FormBody{{u"prj_id"_s, proyekId}, {u"cus_nm"_s, QString()}}, 30, false);
            jawab = co_await std::move(t);
        } catch (const ApiException &e) {
            // Kavera reports an empty project as an error with this wording, which here is a
            // definite "no". Other errors are rethrown, so that buat keeps the outcome unknown and
            // does not tell the user that nothing was stored.
            if (e.message.contains(u"tidak ditemukan", Qt::CaseInsensitive))
                co_return false; // the project has no customers at all
            throw;
        }
        const boost::json::value *daftar = jawab.nilai("list_data");
        if (!daftar || !daftar->is_array())
            co_return false;
        // The row is wrapped around a pointer into the JSON of jawab, so jawab must stay alive
        // through the loop. Entries that are not objects are skipped, and the code must match as a
        // whole.
        for (const boost::json::value &v : daftar->get_array())
            if (v.is_object() && RekMaster(Baris(jawab.bagikan(), &v.get_object())).s("cus_kd") == kode)
                co_return true;
        co_return false;
    }

    // The activity entry of a create found after its lost answer.
    void catat(const QString &aktivitas) const { _log(u"master"_s, aktivitas); }
};

bool kodeDitolak(const BookingResult &r)
{
    // True only for a definite refusal, because true leads to a second post. With takPasti set the
    // first post may have been stored, so the same message then counts as false.
    return !r.ok && !r.takPasti && !r.sesiBerakhir && r.pesan.contains(kodeDipakai, Qt::CaseInsensitive);
}

// A new code for the project, or the failure's message.
QCoro::Task<std::pair<QString, QString>> kodeBaru(KlienMaster api, QString proyekId)
{
    // The first of the pair is the code, the second the message, and callers test the second.
    // Nothing is thrown onward, so a failed read ends as an ordinary failed save.
    try {
        QCoro::Task<QString> t = api->kodeKonsumenBaru(proyekId);
        const QString kode = co_await std::move(t);
        co_return std::pair{kode, QString()};
    } catch (...) {
        // std::current_exception holds the error only while it is being handled, so the message
        // must be made inside this handler.
        co_return std::pair{QString(), pesanGalat(std::current_exception())};
    }
}

// One create with the code; after a time-out the customer is looked up by that code before
// anything else is offered, so a second press never adds the same customer twice.
QCoro::Task<BookingResult> buat(KlienMaster api, QString proyekId, QString kode, NilaiIsian form, QString aktivitas)
{
    QCoro::Task<BookingResult> t =
        api->simpanMaster(u"Customer/create"_s, bodyKonsumen(kode, std::nullopt, proyekId, form), aktivitas);
    BookingResult hasil = co_await std::move(t);
    // A definite answer, be it success or refusal, goes back unchanged; only an unknown outcome
    // leads to the look-up.
    if (!hasil.takPasti)
        co_return hasil;
    try {
        // adaKode exists only on this derived client, which is built on the same session. The
        // shared pointer sits in the coroutine frame and keeps the client alive while its task
        // waits.
        const auto klien = std::make_shared<KlienKonsumen>(api->session);
        QCoro::Task<bool> cek = klien->adaKode(proyekId, kode);
        const bool ada = co_await std::move(cek);
        if (ada) {
            // The create did succeed, so its activity is entered here with the very text that was
            // given to simpanMaster.
            klien->catat(aktivitas);
            co_return BookingResult{true, u"Konsumen tersimpan dengan kode "_s + kode + u'.'};
        }
        // Now a definite failure: takPasti is not set. The message does not contain kodeDipakai,
        // so kodeDitolak is false for it and simpanKonsumen does not post again by itself.
        co_return BookingResult{false,
                                u"Server tidak menjawab dan konsumen "_s + kode +
                                    u" tidak ada di Kavera: belum tersimpan. Tekan Simpan untuk mengirim lagi."_s};
    } catch (...) {
        // Still unknown: the form looks again before it sends anything.
        co_return hasil;
    }
}

QCoro::Task<BookingResult> simpanKonsumen(KlienMaster api, std::optional<RekMaster> diubah, NilaiForm nilai,
                                          std::optional<QString> proyekLayar)
{
    // A copy, because the project is removed and the amounts are rewritten below.
    NilaiIsian form = nilai.nilai;
    // take also removes prj_id from the form, since bodyKonsumen gets the project as an argument
    // of its own.
    const QString proyekForm = form.take(u"prj_id"_s);
    for (const QString &k : kPenghasilan) {
        // An amount missing from the form is left alone and not added as an empty one.
        const auto it = form.find(k);
        if (it == form.end())
            continue;
        // Brings the stored amount into the shape of an untouched field, so penghasilanKirim can
        // recognise it: a record with "1500.50" gives "1500,5" and then "1500.5". For a new
        // customer it stays "", so any amount entered must pass the full check.
        QString tersimpan = diubah ? _angka(*diubah, k) : QString();
        tersimpan.replace(u',', u'.');
        const std::optional<QString> kirim = penghasilanKirim(*it, tersimpan);
        // No value means the amount was refused. The save ends here, before a code is fetched or
        // anything is posted.
        if (!kirim) {
            const QString label = k == u"cus_hsl_gaji"    ? u"Penghasilan / bulan"_s
                                  : k == u"cus_hsl_tmbhn" ? u"Penghasilan tambahan"_s
                                                          : u"Pengeluaran / bulan"_s;
            co_return BookingResult{false,
                                    label + u" harus rupiah bulat, paling besar "_s + ribuan(kPenghasilanMaks) + u'.'};
        }
        *it = *kirim;
    }
    const QString nama = nilai[u"cus_nm"_s];

    // An edit takes the project from the record and not from the form or the screen, passes no new
    // code, and needs neither the look-up nor the second attempt that follow for a create.
    if (diubah) {
        QCoro::Task<BookingResult> t =
            api->simpanMaster(u"Customer/update"_s, bodyKonsumen(QString(), diubah, diubah->s("prj_id"), form),
                              u"Ubah konsumen "_s + nama);
        co_return co_await std::move(t);
    }

    // The project chosen in the form goes before the one on the screen; with neither, the id is
    // "".
    const QString proyekId = !proyekForm.isEmpty() ? proyekForm : proyekLayar.value_or(QString());
    const QString aktivitas = u"Tambah konsumen "_s + nama;
    QCoro::Task<std::pair<QString, QString>> tk = kodeBaru(api, proyekId);
    const auto [kode, galat] = co_await std::move(tk);
    if (!galat.isEmpty())
        co_return BookingResult{false, galat};
    // The form is passed as a copy, because the second attempt below needs it again.
    QCoro::Task<BookingResult> t = buat(api, proyekId, kode, form, aktivitas);
    BookingResult hasil = co_await std::move(t);
    // Success, an unknown outcome and other failures all end here; only a taken code goes on.
    if (!kodeDitolak(hasil))
        co_return hasil;

    // Another user took the code between the read and the save; Kavera refused the post, so
    // nothing was stored. One fresh code, one more post.
    QCoro::Task<std::pair<QString, QString>> tk2 = kodeBaru(api, proyekId);
    const auto [lagi, galat2] = co_await std::move(tk2);
    // If the new code cannot be read, or is the same one again, a further post has no chance, so
    // the user gets the first refusal.
    if (!galat2.isEmpty() || lagi == kode)
        co_return hasil;
    // The last attempt: its result is final even when this code is taken too. A time-out is still
    // looked up, this time under the new code.
    QCoro::Task<BookingResult> t2 = buat(api, proyekId, lagi, form, aktivitas);
    co_return co_await std::move(t2);
}

// ---- option loaders

QCoro::Task<QList<PilihanMaster>> pilihanNikah(KlienMaster api)
{
    QCoro::Task<QStringList> t = api->daftarStatusNikah();
    const QStringList teks = co_await std::move(t);
    co_return _tetap(teks);
}

// One level of the region cascade under the parent's name; a failure is the caller's to
// show (it is never an empty list).
QCoro::Task<QList<PilihanMaster>> pilihanWilayah(KlienMaster api, QString level, QString induk)
{
    // The parent is given by its name, and as "" for the provinces, which have none. As _tetap
    // makes id and label the same text, the chosen name can serve directly as the parent of the
    // next level.
    QCoro::Task<QStringList> t = api->daftarWilayah(level, induk);
    const QStringList teks = co_await std::move(t);
    co_return _tetap(teks);
}

QCoro::Task<QList<PilihanMaster>> pilihanBankAktif(KlienMaster api)
{
    QCoro::Task<QList<QPair<QString, QString>>> t = api->daftarBankEksternal();
    const QList<QPair<QString, QString>> bank = co_await std::move(t);
    QList<PilihanMaster> hasil;
    hasil.reserve(bank.size());
    // Unlike the regions, a bank is saved by its id, so the order in the pair matters: id first,
    // then name.
    for (const auto &[id, nama] : bank)
        hasil.append({id, nama});
    co_return hasil;
}

MuatPilihanInduk wilayahDi(QString level)
{
    // level is copied and not moved on each call, because the same loader runs again whenever
    // another parent is chosen.
    return [level = std::move(level)](KlienMaster api, QString induk) {
        return pilihanWilayah(std::move(api), level, std::move(induk));
    };
}

// ---- fields

IsianMaster teks(QString kunci, QString label, std::optional<QString> bagian = std::nullopt)
{
    // Here one key names both the request field and the record's value, so it is copied into
    // i.kunci and used once more for the initial value. The helpers below start from this field
    // and change only what differs.
    IsianMaster i;
    i.kunci = kunci;
    i.label = std::move(label);
    i.bagian = std::move(bagian);
    i.nilaiAwal = _teks(kunci);
    return i;
}

IsianMaster area(QString kunci, QString label)
{
    IsianMaster i = teks(std::move(kunci), std::move(label));
    i.jenis = JenisIsian::area;
    i.lebarPenuh = true;
    return i;
}

IsianMaster pilihan(QString kunci, QString label, MuatPilihan muat, std::optional<QString> bagian = std::nullopt)
{
    IsianMaster i = teks(std::move(kunci), std::move(label), std::move(bagian));
    i.jenis = JenisIsian::pilihan;
    i.muatPilihan = std::move(muat);
    return i;
}

// induk is the key of the parent field, while level is the name Kavera's region list is asked
// with. Setting muatPilihanInduk and not muatPilihan is what makes the options depend on the
// parent's value.
IsianMaster wilayah(QString kunci, QString label, QString induk, QString level)
{
    IsianMaster i = teks(std::move(kunci), std::move(label));
    i.jenis = JenisIsian::pilihan;
    i.induk = std::move(induk);
    i.muatPilihanInduk = wilayahDi(std::move(level));
    return i;
}

IsianMaster uang(QString kunci, QString label)
{
    IsianMaster i = teks(kunci, std::move(label));
    i.jenis = JenisIsian::angka;
    // Replaces the plain text set by teks: a stored "0" opens as an empty field and "1500.50" as
    // "1500,5".
    i.nilaiAwal = [kunci](const RekMaster &r) { return _angka(r, kunci); };
    return i;
}

IsianMaster centang(QString kunci, QString label)
{
    IsianMaster i = teks(std::move(kunci), std::move(label));
    i.jenis = JenisIsian::centang;
    i.lebarPenuh = true;
    return i;
}

QList<IsianMaster> isianKonsumen()
{
    IsianMaster proyek = pilihan(u"prj_id"_s, u"Proyek"_s, _pilihanProyek);
    proyek.wajib = true;
    proyek.lebarPenuh = true;
    // Offered only when adding, which fits simpanKonsumen: on an edit it uses the project of the
    // record.
    proyek.hanyaTambah = true;
    // Clears the function that pilihan had set to read prj_id from the record.
    proyek.nilaiAwal = {};
    proyek.petunjuk = u"Kode konsumen dibuat otomatis"_s;

    IsianMaster nama = teks(u"cus_nm"_s, u"Nama lengkap"_s, u"Identitas"_s);
    nama.wajib = true;

    IsianMaster lahir = teks(u"cus_tgllahir"_s, u"Tanggal lahir"_s);
    lahir.jenis = JenisIsian::tanggal;

    IsianMaster kontak = teks(u"cus_kontak"_s, u"Kontak lain (nama / no. keluarga)"_s);
    kontak.lebarPenuh = true;

    IsianMaster sumber =
        pilihan(u"cus_sumber_dana"_s, u"Sumber dana"_s, _pilihanTetap(_tetap({u"GAJI"_s, u"USAHA"_s, u"PENSIUNAN"_s})));
    // A stored "0" is none of the three options, so it must open as nothing chosen.
    sumber.nilaiAwal = [](const RekMaster &r) { return nolJadiKosong(r, "cus_sumber_dana"); };

    IsianMaster bank = pilihan(u"bank_eksternal_id"_s, u"Bank konsumen"_s, pilihanBankAktif);
    bank.nilaiAwal = [](const RekMaster &r) { return nolJadiKosong(r, "bank_eksternal_id"); };

    // The region fields form a chain in which each names the key of the one before it:
    // cus_provinsi, cus_kota, cus_kec, cus_kelurahan. Renaming one key means changing the parent
    // of the next as well.
    return {
        proyek,
        nama,
        teks(u"cus_identitas"_s, u"NIK KTP"_s),
        pilihan(u"cus_gender"_s, u"Jenis kelamin"_s, _pilihanTetap(_tetap({u"Pria"_s, u"Wanita"_s}))),
        pilihan(
            u"cus_agama"_s, u"Agama"_s,
            _pilihanTetap(_tetap({u"Islam"_s, u"Kristen"_s, u"Katolik"_s, u"Hindu"_s, u"Buddha"_s, u"Konghucu"_s}))),
        teks(u"cus_tmplahir"_s, u"Tempat lahir"_s),
        lahir,
        pilihan(u"cus_stat_nikah"_s, u"Status nikah"_s, pilihanNikah),
        teks(u"cus_pasangan"_s, u"Nama pasangan"_s),
        teks(u"cus_hp"_s, u"HP"_s, u"Kontak"_s),
        teks(u"cus_telp"_s, u"Telepon rumah"_s),
        teks(u"cus_mail"_s, u"Email"_s),
        teks(u"cus_fax"_s, u"Fax"_s),
        kontak,
        area(u"cus_alm"_s, u"Alamat KTP"_s),
        area(u"cus_alm_surat"_s, u"Alamat surat-menyurat"_s),
        pilihan(u"cus_provinsi"_s, u"Provinsi"_s,
                [](KlienMaster api) { return pilihanWilayah(std::move(api), u"provinsi"_s, QString()); }),
        wilayah(u"cus_kota"_s, u"Kota / kabupaten"_s, u"cus_provinsi"_s, u"kota"_s),
        wilayah(u"cus_kec"_s, u"Kecamatan"_s, u"cus_kota"_s, u"kecamatan"_s),
        wilayah(u"cus_kelurahan"_s, u"Kelurahan / desa"_s, u"cus_kec"_s, u"kelurahan"_s),
        teks(u"cus_kdpos"_s, u"Kode pos"_s),
        teks(u"cus_tmpt_tinggal"_s, u"Status tempat tinggal"_s),
        pilihan(u"cus_profesi"_s, u"Profesi"_s,
                _pilihanTetap(_tetap({u"Pegawai / Karyawan"_s, u"Wiraswasta Swasta Pemilik"_s, u"Profesional"_s})),
                u"Pekerjaan"_s),
        teks(u"cus_profesi_desc"_s, u"Deskripsi profesi"_s),
        teks(u"cus_jabatan"_s, u"Jabatan"_s),
        teks(u"cus_usaha"_s, u"Nama usaha / perusahaan"_s),
        teks(u"cus_jns_usaha"_s, u"Jenis usaha"_s),
        teks(u"cus_instansi_nm"_s, u"Nama instansi / kantor"_s),
        teks(u"cus_instansi_telp"_s, u"Telepon kantor"_s),
        area(u"cus_instansi_alm"_s, u"Alamat kantor"_s),
        uang(u"cus_hsl_gaji"_s, u"Penghasilan / bulan"_s),
        uang(u"cus_hsl_tmbhn"_s, u"Penghasilan tambahan"_s),
        uang(u"cus_pengeluaran"_s, u"Pengeluaran / bulan"_s),
        sumber,
        teks(u"cus_tujuan"_s, u"Tujuan pembelian"_s),
        teks(u"cus_npwp"_s, u"NPWP"_s, u"Pajak & Bank"_s),
        teks(u"cus_nppkp"_s, u"NPPKP"_s),
        area(u"cus_alamat_npwp"_s, u"Alamat NPWP"_s),
        bank,
        teks(u"cus_rek"_s, u"No. rekening"_s),
        centang(u"cus_pph_pot"_s, u"Potong PPh"_s),
        centang(u"cus_non_aktif"_s, u"Konsumen nonaktif"_s),
    };
}

// ---- table and detail

QList<RincianMaster> rincianKonsumen()
{
    // The amounts here go through _rp and are rounded to whole rupiah, whereas the form keeps
    // their decimals through _angka. "Potong PPh" yields "" and not "Tidak" when the mark is not
    // "1".
    return {
        {u"Kode"_s, _teks(u"cus_kd"_s)},
        {u"NIK KTP"_s, _teks(u"cus_identitas"_s)},
        {u"Jenis kelamin"_s, _teks(u"cus_gender"_s)},
        {u"Tempat, tgl lahir"_s,
         [](const RekMaster &r) {
             // If either the place or the date is missing, the other stands alone without a
             // separator.
             return _gabung({r.s("cus_tmplahir"), _tanggal(r, u"cus_tgllahir"_s)});
         }},
        {u"Status nikah"_s, _teks(u"cus_stat_nikah"_s)},
        {u"Pasangan"_s, _teks(u"cus_pasangan"_s)},
        {u"Agama"_s, _teks(u"cus_agama"_s)},
        {u"HP"_s, _teks(u"cus_hp"_s)},
        {u"Telepon"_s, _teks(u"cus_telp"_s)},
        {u"Email"_s, _teks(u"cus_mail"_s)},
        {u"Alamat KTP"_s, _teks(u"cus_alm"_s)},
        {u"Alamat surat"_s, _teks(u"cus_alm_surat"_s)},
        {u"Wilayah"_s, _gabungan({u"cus_kelurahan"_s, u"cus_kec"_s, u"cus_kota"_s, u"cus_provinsi"_s, u"cus_kdpos"_s})},
        {u"Tempat tinggal"_s, _teks(u"cus_tmpt_tinggal"_s)},
        {u"Kontak lain"_s, _gabungan({u"cus_kontak"_s, u"cus_fax"_s})},
        {u"NPWP"_s, _gabungan({u"cus_npwp"_s, u"cus_alamat_npwp"_s})},
        {u"NPPKP"_s, _teks(u"cus_nppkp"_s)},
        {u"Potong PPh"_s, [](const RekMaster &r) { return r.s("cus_pph_pot") == u"1" ? u"Ya"_s : QString(); }},
        {u"Rekening"_s, _gabungan({u"bank_nama"_s, u"cus_rek"_s})},
        {u"Profesi"_s, _gabungan({u"cus_profesi"_s, u"cus_profesi_desc"_s})},
        {u"Jabatan"_s, _teks(u"cus_jabatan"_s)},
        {u"Usaha"_s, _gabungan({u"cus_usaha"_s, u"cus_jns_usaha"_s})},
        {u"Tujuan pembelian"_s, _teks(u"cus_tujuan"_s)},
        {u"Instansi"_s, _gabungan({u"cus_instansi_nm"_s, u"cus_instansi_alm"_s, u"cus_instansi_telp"_s})},
        {u"Penghasilan"_s, [](const RekMaster &r) { return _rp(r, u"cus_hsl_gaji"_s); }},
        {u"Penghasilan tambahan"_s, [](const RekMaster &r) { return _rp(r, u"cus_hsl_tmbhn"_s); }},
        {u"Pengeluaran"_s, [](const RekMaster &r) { return _rp(r, u"cus_pengeluaran"_s); }},
        {u"Sumber dana"_s, [](const RekMaster &r) { return nolJadiKosong(r, "cus_sumber_dana"); }},
        {u"Status"_s, [](const RekMaster &r) { return r.s("cus_non_aktif") == u"1" ? u"Nonaktif"_s : u"Aktif"_s; }},
        {u"Terakhir diubah"_s, [](const RekMaster &r) { return _tanggal(r, u"cus_update"_s); }},
    };
}

// Needed in place of _daftarDari, which ignores the project id. Without a project, prj_id is sent
// empty.
QCoro::Task<QList<RekMaster>> muatKonsumen(KlienMaster api, std::optional<QString> proyekId)
{
    QCoro::Task<QList<RekMaster>> t = api->daftarMaster(
        u"Customer/getAll"_s, FormBody{{u"prj_id"_s, proyekId.value_or(QString())}, {u"cus_nm"_s, QString()}},
        u"list_data"_s);
    co_return co_await std::move(t);
}

TabMaster tabKonsumen()
{
    // Customer/edit answers with its record under "customer", so the default key of _rincianDari
    // must be overridden.
    return TabMaster{
        .label = u"Konsumen"_s,
        .sebutan = u"konsumen"_s,
        .muatDaftar = muatKonsumen,
        .kolom = {{.judul = u"Nama"_s, .lebar = 4, .nilai = _teks(u"cus_nm"_s), .nilaiKedua = _teks(u"cus_kd"_s)},
                  {.judul = u"NIK KTP"_s, .lebar = 3, .nilai = _teks(u"cus_identitas"_s)},
                  {.judul = u"HP"_s, .lebar = 3, .nilai = _teks(u"cus_hp"_s), .nilaiKedua = _teks(u"cus_mail"_s)},
                  {.judul = u"Proyek"_s, .lebar = 3, .nilai = _proyekKapital, .nilaiKedua = _teks(u"cus_profesi"_s)}},
        .judulBaris = _teks(u"cus_nm"_s),
        .subjudulBaris =
            [](const RekMaster &r) {
                return _gabung({r.s("cus_kd"), _proyekKapital(r)});
            },
        .muatRincian = _rincianDari(u"Customer/edit"_s, u"cus_id"_s, u"customer"_s),
        .rincian = rincianKonsumen(),
        .form = {.isian = isianKonsumen(), .bolehTambah = true, .simpan = simpanKonsumen},
        .hapus = _hapusDengan(u"Customer/delete"_s, u"cus_id"_s, u"cus_id"_s, u"konsumen"_s, _teks(u"cus_nm"_s)),
        .petunjukCari = u"Nama, kode, NIK, HP"_s,
    };
}

} // namespace

QString _angka(const RekMaster &r, const QString &kunci)
{
    // The double serves for the zero test, so "0" and "0.00" both give "". The digits shown come
    // from the text, where nothing is lost to rounding.
    const double n = r.n(kunci);
    if (n == 0)
        return QString();
    // "1500000.50" gives "1500000,5" and "-0012.0" gives "-12".
    if (const std::optional<Desimal> d = desimal(r.s(kunci))) {
        QString hasil = d->negatif ? u"-"_s : QString();
        hasil += d->bulat;
        if (!d->pecahan.isEmpty())
            hasil += u',' + d->pecahan;
        return hasil;
    }
    // An exponent form ("1.5e3"): its shortest decimal.
    return QString::number(n, 'f', QLocale::FloatingPointShortest).replace(u'.', u',');
}

// Rounds on the text, half away from zero: "999.5" gives "Rp 1.000" and "-2.5" gives "Rp -3".
QString _rp(const RekMaster &r, const QString &kunci)
{
    const double n = r.n(kunci);
    if (n == 0)
        return QString();
    std::optional<Desimal> d = desimal(r.s(kunci));
    if (!d) {
        // An exponent form: written out, then rounded like any other.
        d = desimal(QString::number(n, 'f', QLocale::FloatingPointShortest));
        // Still no plain decimal, as for an infinite value, whose text is "inf": nothing is shown.
        if (!d)
            return QString();
    }
    QString bulat = d->bulat;
    // The first fraction digit alone decides: "1499.49" stays 1499, and "1499.5" becomes 1500.
    if (!d->pecahan.isEmpty() && d->pecahan.at(0) >= u'5')
        bulat = tambahSatu(bulat);
    // Tested after rounding, so "-0.4" shows "Rp 0" and not "Rp -0".
    const bool negatif = d->negatif && bulat != u"0";
    return u"Rp "_s + (negatif ? u"-"_s : QString()) + kelompokRibuan(bulat);
}

std::optional<QString> penghasilanKirim(const QString &nilai, const QString &tersimpan)
{
    const QString v = nilai.trimmed();
    // Empty is allowed and clears the amount. An unchanged stored amount goes back as it was even
    // if it breaks the rule below, such as "1500.5"; otherwise a customer with such a record could
    // not be saved at all.
    if (v.isEmpty() || (!tersimpan.isEmpty() && v == tersimpan))
        return v;
    // Digits only, so signs, separators and decimals are refused. Sixteen digits always fit a
    // qint64, so the conversion below cannot overflow.
    static const QRegularExpression digit(u"^\\d{1,16}$"_s);
    if (!digit.match(v).hasMatch())
        return std::nullopt;
    bool ok = false;
    const qint64 rupiah = v.toLongLong(&ok);
    // The limit itself is still accepted. The same constant is printed in the message of
    // simpanKonsumen, so text and check stay in step.
    if (!ok || rupiah > kPenghasilanMaks)
        return std::nullopt;
    return v;
}

SpekMaster spekKonsumen()
{
    // perProyek goes with muatKonsumen and simpanKonsumen, which both take a project id from the
    // page.
    return SpekMaster{.judul = u"Konsumen"_s,
                      .subjudul = u"data konsumen tiap proyek"_s,
                      .perProyek = true,
                      .daftarTab = {tabKonsumen()}};
}

} // namespace lotwise
