/*
 * Supplies the building blocks of the master pages: makers of callbacks that load lists, details
 * and options or delete a record, and small functions that turn record values into text. A maker
 * keeps its arguments inside the function it returns; when that function runs, it starts a
 * coroutine from the unnamed namespace and gives it its own copies, so the task does not depend on
 * the function staying alive. Requests use the client passed in at that moment. The loaders held
 * as static values store the request and not its answer, so each use asks the client again.
 */
#include "services/data_master_spek_blok.h"

#include <QRegularExpression>
#include <QSet>

#include <algorithm>
#include <utility>

#include "models/data_master.h"
#include "services/kavera_api.h"
#include "services/peran.h"
#include "utils/format.h"
#include "utils/json.h"

namespace lotwise {

namespace {

QCoro::Task<BookingResult> hapusDengan(KlienMaster api, RekMaster r, QString path, QString field, QString kunciId,
                                       QString sebutan, QString nama)
{
    // The id is trimmed for the test only; the post carries it exactly as the record holds it.
    const QString id = r.kirim(kunciId);
    if (id.trimmed().isEmpty()) // a post without an id would be Kavera's to guess at
        co_return BookingResult{false,
                                QStringLiteral("Data %1 ini tidak punya id: tidak ada yang dihapus.").arg(sebutan)};
    FormBody body;
    body.set(field, id);
    QCoro::Task<BookingResult> t = api->simpanMaster(path, body, QStringLiteral("Hapus ") + sebutan + u' ' + nama);
    co_return co_await t;
}

// Sorts options by label without regard to case. The lower-case key is made once per option
// instead of at every comparison.
QList<PilihanMaster> urutLabel(QList<PilihanMaster> pilihan)
{
    QList<std::pair<QString, PilihanMaster>> berkunci;
    berkunci.reserve(pilihan.size());
    // The key is made from the label before the option is moved into the pair, as a braced list is
    // evaluated from left to right. With the two swapped, the label could already be gone.
    for (PilihanMaster &p : pilihan)
        berkunci.append({p.label.toLower(), std::move(p)});
    // A stable sort keeps answer order among equal keys, so "Kas" and "KAS" do not change places
    // between loads. Keys are compared by character code, not by the rules of a language.
    std::stable_sort(berkunci.begin(), berkunci.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
    QList<PilihanMaster> hasil;
    hasil.reserve(berkunci.size());
    for (auto &[kunci, p] : berkunci)
        hasil.append(std::move(p));
    return hasil;
}

QCoro::Task<QList<PilihanMaster>> dari(KlienMaster api, QString path, FormBody fields, QString kunciJawab,
                                       QString kunciNilai, QString kunciLabel)
{
    QCoro::Task<QList<RekMaster>> t = api->daftarMaster(path, fields, kunciJawab);
    const QList<RekMaster> baris = co_await t;
    QList<PilihanMaster> pilihan;
    pilihan.reserve(baris.size());
    for (const RekMaster &r : baris) {
        const QString nilai = r.s(kunciNilai);
        // A row without a value could not be told from "nothing chosen". One without a label is
        // kept and shown by its value.
        if (nilai.isEmpty())
            continue;
        const QString label = r.s(kunciLabel);
        pilihan.append({nilai, label.isEmpty() ? nilai : label});
    }
    co_return urutLabel(std::move(pilihan));
}

// Collects the distinct texts under the key, in order of first appearance; unlike dari it does not
// sort them. Texts that differ only in case count as different.
QCoro::Task<QList<PilihanMaster>> teksDari(KlienMaster api, QString path, QString kunci)
{
    QCoro::Task<QList<RekMaster>> t = api->daftarMaster(path, FormBody(), QStringLiteral("list_data"));
    const QList<RekMaster> baris = co_await t;
    QStringList teks;
    QSet<QString> dilihat;
    for (const RekMaster &r : baris) {
        const QString s = r.s(kunci);
        if (!s.isEmpty() && !dilihat.contains(s)) {
            dilihat.insert(s);
            teks.append(s);
        }
    }
    co_return _tetap(teks);
}

FormBody fieldCoa(const QString &sumber)
{
    // Only "sumber" varies between the callers; the empty filters are sent along as fields.
    return FormBody{{QStringLiteral("sumber"), sumber},
                    {QStringLiteral("is_all"), QStringLiteral("1")},
                    {QStringLiteral("kode"), QString()},
                    {QStringLiteral("nama"), QString()},
                    {QStringLiteral("prj_id"), QString()}};
}

QList<PilihanMaster> pilihanAkun(const QList<RekMaster> &baris)
{
    QList<PilihanMaster> pilihan;
    pilihan.reserve(baris.size());
    for (const RekMaster &r : baris) {
        const QString id = r.s("coa_id");
        // The options stay in the order of the answer and are not passed through urutLabel, which
        // would sort the codes as plain text and put "1.10" before "1.9".
        if (!id.isEmpty())
            pilihan.append({id, _gabung({r.s("coa_kd"), r.s("coa_nm")})});
    }
    return pilihan;
}

QCoro::Task<QList<RekMaster>> daftarDari(KlienMaster api, QString path, FormBody fields, QString kunciJawab)
{
    QCoro::Task<QList<RekMaster>> t = api->daftarMaster(path, fields, kunciJawab);
    co_return co_await t;
}

QCoro::Task<RekMaster> rincianDari(KlienMaster api, RekMaster r, QString path, QString kunciId, QString kunciJawab,
                                   QStringList ikut)
{
    const QString id = r.s(kunciId);
    // The id is handed over twice: as the posted field, and again with its key as an argument of
    // rincianMaster, which reads one record by its id.
    QCoro::Task<RekMaster> t = api->rincianMaster(path, FormBody{{kunciId, id}}, kunciJawab, kunciId, id, ikut);
    co_return co_await t;
}

QCoro::Task<QList<PilihanMaster>> siap(QList<PilihanMaster> pilihan)
{
    // Wraps a list that is already at hand in a task, so fixed options have the same type as
    // loaded ones and forms need not tell them apart.
    co_return pilihan;
}

} // namespace

MuatDaftar _daftarDari(QString path, FormBody fields, QString kunciJawab)
{
    // This function is not itself a coroutine. Its captured values are copied into the parameters
    // of daftarDari, which keeps them while suspended. The second argument is ignored.
    return
        [=](KlienMaster api, std::optional<QString>) { return daftarDari(std::move(api), path, fields, kunciJawab); };
}

MuatRincian _rincianDari(QString path, QString kunciId, QString kunciJawab, QStringList ikut)
{
    return [=](KlienMaster api, RekMaster r) {
        return rincianDari(std::move(api), std::move(r), path, kunciId, kunciJawab, ikut);
    };
}

TeksRek _teks(QString kunci)
{
    return [kunci = std::move(kunci)](const RekMaster &r) { return r.s(kunci); };
}

MuatPilihan _pilihanTetap(QList<PilihanMaster> pilihan)
{
    // The list is copied at each call, so the loader can be run any number of times.
    return [pilihan = std::move(pilihan)](KlienMaster) { return siap(pilihan); };
}

OperasiHapus _hapusDengan(QString path, QString field, QString kunciId, QString sebutan, TeksRek nama)
{
    // The coroutine gets copies of everything: the operation may be a copy that goes away
    // before its task ends.
    return [path = std::move(path), field = std::move(field), kunciId = std::move(kunciId),
            sebutan = std::move(sebutan), nama = std::move(nama)](KlienMaster api, RekMaster r) {
        // The name has to be read before the record is moved into the coroutine in the next
        // statement.
        const QString n = nama(r);
        return hapusDengan(std::move(api), std::move(r), path, field, kunciId, sebutan, n);
    };
}

MuatPilihan _dari(QString path, FormBody fields, QString kunciJawab, QString kunciNilai, QString kunciLabel)
{
    return [=](KlienMaster api) { return dari(std::move(api), path, fields, kunciJawab, kunciNilai, kunciLabel); };
}

MuatPilihan _teksDari(QString path, QString kunci)
{
    return [=](KlienMaster api) { return teksDari(std::move(api), path, kunci); };
}

QList<PilihanMaster> _tetap(const QStringList &teks)
{
    QList<PilihanMaster> pilihan;
    pilihan.reserve(teks.size());
    // Each text serves as both value and label, so what is saved is what was shown.
    for (const QString &t : teks)
        pilihan.append({t, t});
    return pilihan;
}

QCoro::Task<QList<RekMaster>> _daftarCoa(KlienMaster api)
{
    // The read shared by _pilihanCoa and by the chart's parent options and save. It returns whole
    // rows, since the save also needs parent links and levels.
    QCoro::Task<QList<RekMaster>> t = api->daftarMaster(QStringLiteral("Ctrl_11800_list/list_coa"), fieldCoa(QString()),
                                                        QStringLiteral("daftar_coa"));
    co_return co_await t;
}

QCoro::Task<QList<PilihanMaster>> _pilihanCoa(KlienMaster api)
{
    QCoro::Task<QList<RekMaster>> t = _daftarCoa(std::move(api));
    const QList<RekMaster> baris = co_await t;
    co_return pilihanAkun(baris);
}

QCoro::Task<QList<PilihanMaster>> _pilihanCoaPajak(KlienMaster api)
{
    QCoro::Task<QList<RekMaster>> t = api->daftarMaster(QStringLiteral("Ctrl_11800_list/list_coa"),
                                                        fieldCoa(QStringLiteral("1301")), QStringLiteral("daftar_coa"));
    const QList<RekMaster> baris = co_await t;
    co_return pilihanAkun(baris);
}

const MuatPilihan &_pilihanSemuaProyek()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const MuatPilihan muat =
        _dari(QStringLiteral("Ctrl_210_proyek/ctrl_210_proyek_list"), FormBody{{QStringLiteral("nama"), QString()}},
              QStringLiteral("daftarProyek"), QStringLiteral("prj_id"), QStringLiteral("prj_nm"));
    return muat;
}

QCoro::Task<QList<PilihanMaster>> _pilihanProyek(KlienMaster api)
{
    // The projects come from the account's access information for this session, not from a master
    // list as in _pilihanSemuaProyek, so the two loaders may offer different projects.
    QCoro::Task<QList<Proyek>> tugas = InfoAkun::akses(api->session);
    const QList<Proyek> proyek = co_await std::move(tugas);
    QList<PilihanMaster> hasil;
    hasil.reserve(proyek.size());
    for (const Proyek &p : proyek)
        hasil.append(PilihanMaster{p.id, judulKapital(p.nama)});
    co_return hasil;
}

const MuatPilihan &_pilihanBank()
{
    static const MuatPilihan muat =
        _dari(QStringLiteral("Bank_eksternal/getAll"), FormBody(), QStringLiteral("list_bank_eksternal"),
              QStringLiteral("bank_id"), QStringLiteral("bank_nama"));
    return muat;
}

const MuatPilihan &_pilihanCf()
{
    // Items are labelled by their code, "cf_kd", and so are sorted by it.
    static const MuatPilihan muat =
        _dari(QStringLiteral("Ctrl_11800_list/list_cf"),
              FormBody{{QStringLiteral("sumber"), QString()},
                       {QStringLiteral("is_all"), QStringLiteral("1")},
                       {QStringLiteral("kode"), QString()},
                       {QStringLiteral("nama"), QString()}},
              QStringLiteral("daftar_cf"), QStringLiteral("cf_id"), QStringLiteral("cf_kd"));
    return muat;
}

MuatPilihan _pilihanKaryawan(FormBody fields)
{
    // Returned by value, unlike the static loaders, because the request depends on the fields
    // given.
    return _dari(QStringLiteral("Karyawan/getAll"), std::move(fields), QStringLiteral("list_data"),
                 QStringLiteral("kry_id"), QStringLiteral("kry_nm"));
}

MuatPilihan _pilihanSemuaKaryawan(QString sumber)
{
    return _pilihanKaryawan(FormBody{{QStringLiteral("status"), QStringLiteral("0")},
                                     {QStringLiteral("nama"), QString()},
                                     {QStringLiteral("is_aktif"), QStringLiteral("0")},
                                     {QStringLiteral("is_all"), QStringLiteral("1")},
                                     {QStringLiteral("sumber"), std::move(sumber)}});
}

const MuatPilihan &_pilihanJabatan()
{
    static const MuatPilihan muat =
        _dari(QStringLiteral("Ctrl_11800_list/list_jabatan"), FormBody(), QStringLiteral("daftarJabatan"),
              QStringLiteral("jab_id"), QStringLiteral("jab_nm"));
    return muat;
}

QString _namaPilihan(const NilaiForm &nilai, const QString &kunci, const std::optional<RekMaster> &diubah,
                     const QString &kunciIdRek, const QString &kunciNamaRek)
{
    // The small reader refers to the key by reference, which is enough because it is used only
    // during this call.
    return _namaPilihan(nilai, kunci, diubah, kunciIdRek,
                        [&kunciNamaRek](const RekMaster &r) { return r.kirim(kunciNamaRek); });
}

QString _namaPilihan(const NilaiForm &nilai, const QString &kunci, const std::optional<RekMaster> &diubah,
                     const QString &kunciIdRek, const TeksRek &namaRek)
{
    const QString id = nilai[kunci].trimmed();
    const QString label = nilai.label(kunci);
    // No id means no name, whatever label the form still holds.
    if (id.isEmpty())
        return QString();
    // The form labels a value it has no option for by nothing (or by the value itself).
    const bool takBernama = label.isEmpty() || label == id;
    // The stored name is used only while the value is still the stored one. With stored id "12",
    // value "12" and no label, the record's name is returned; for value "15" without a label it
    // would name the wrong thing, so the label goes back as it is.
    if (takBernama && diubah && id == diubah->s(kunciIdRek))
        return namaRek(*diubah);
    return label;
}

QStringList _pecah(const QString &teks)
{
    // "3,,5" gives "3" and "5", and an empty text gives an empty list. Spaces around a part are
    // kept.
    return teks.split(u',', Qt::SkipEmptyParts);
}

QString _idDari(const QList<RekMaster> &daftar, const QString &kunci)
{
    QStringList id;
    for (const RekMaster &r : daftar) {
        // Empty ids and "0" are left out, duplicates are not: 3, 0, 7, 7 gives "3,7,7".
        const QString s = r.s(kunci);
        if (!s.isEmpty() && s != u"0")
            id.append(s);
    }
    return id.join(u',');
}

QString _gabung(const QStringList &teks)
{
    return gabungIsi(teks, QStringLiteral(" \u00b7 "));
}

TeksRek _gabungan(QStringList kunci)
{
    return [kunci = std::move(kunci)](const RekMaster &r) {
        QStringList teks;
        teks.reserve(kunci.size());
        for (const QString &k : kunci)
            teks.append(r.s(k));
        return _gabung(teks);
    };
}

QString _proyekKapital(const RekMaster &r)
{
    return judulKapital(r.s("prj_nm"));
}

QString _ya(const QString &teks)
{
    return teks == u"1" ? QStringLiteral("Ya") : QStringLiteral("Tidak");
}

QString _tanggal(const RekMaster &r, const QString &kunci)
{
    // A missing date gives an empty text.
    const std::optional<QDateTime> t = r.t(kunci);
    return t ? dmy(t->date()) : QString();
}

std::optional<QString> _persenForm(const QString &teks)
{
    static const QRegularExpression desimal(QStringLiteral("^\\d+(\\.\\d+)?$"));
    QString t = teks.trimmed();
    // A decimal comma is accepted: "12,5" becomes "12.5". It has to be replaced before the match,
    // which knows only the dot; "1.000,5" then has two dots and is refused.
    t.replace(u',', u'.');
    if (!desimal.match(t).hasMatch())
        return std::nullopt;
    // The digits alone bound the text; its value must be a rate.
    bool ok = false;
    const double nilai = t.toDouble(&ok);
    // 100 passes and 100.5 does not. A run of digits too long for a double fails the conversion
    // and is refused by the flag.
    if (!ok || nilai < 0 || nilai > 100)
        return std::nullopt;
    // Returns the cleaned text and not the number, so digits are not rounded or reformatted:
    // "07.50" stays "07.50".
    return t;
}

bool _landed(const RekMaster &r)
{
    // Both flags must match exactly; a record that lacks either one is not counted.
    return r.s("isapartemen") == u"0" && r.s("islanded") == u"-1";
}

bool _labaRugi(const RekMaster &r)
{
    const QString lr = r.s("coa_lr");
    // Any text other than "" and "0" counts as set, so a missing flag puts the account on the
    // balance sheet.
    return !lr.isEmpty() && lr != u"0";
}

QString _urutKode(const QString &kode)
{
    // Padding makes text order follow number order: "1.9" becomes "000001.000009" and "1.10"
    // becomes "000001.000010", so 9 comes before 10. A parent's key is the beginning of its
    // children's keys and sorts ahead of them. Parts longer than six characters are not cut.
    QStringList bagian = kode.split(u'.');
    for (QString &b : bagian)
        b = b.trimmed().rightJustified(6, u'0');
    return bagian.join(u'.');
}

std::optional<QString> _terkunciEditable(const RekMaster &r)
{
    // A record without permission data is unlocked, so rows from a read that does not deliver it
    // never appear locked.
    const boost::json::value *editable = r.nilai("_editable");
    if (!editable || !editable->is_object())
        return std::nullopt;
    const boost::json::object &o = editable->get_object();
    // A missing permission becomes "null" and does not lock; only "false", in any case, does.
    const QString izin = json::teksNilai(o.if_contains("allow_edit")).value_or(QStringLiteral("null"));
    if (izin.toLower() != u"false")
        return std::nullopt;
    // A lock without a message still needs a text, because having a value is what marks the record
    // as locked.
    return json::teksNilai(o.if_contains("err_msg")).value_or(QStringLiteral("Data terkunci."));
}

} // namespace lotwise
