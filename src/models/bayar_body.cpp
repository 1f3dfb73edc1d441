// The payment writes of Kavera: a new payment (Pembayaran_konsumen/create), an edited one and
// the receipt-number correction (Pembayaran_konsumen/update), and the note of a new payment.
// Amounts are worked in whole sen and written with two decimals.
#include "models/bayar.h"

#include "utils/format.h"
#include "utils/hitung.h"
#include "utils/json.h"

namespace lotwise {

namespace bj = boost::json;

namespace {

const QString kNol = QStringLiteral("0");
const QString kNolSen = QStringLiteral("0.00");

QString atauNol(const QString &v)
{
    return v.isEmpty() ? kNol : v;
}

// The value as received: the JSON value itself, null when the key is missing.
bj::value apaAdanya(const Baris &b, std::string_view kunci)
{
    const bj::value *v = b.nilai(kunci);
    return v ? *v : bj::value(nullptr);
}

QString uang(const Baris &b, std::string_view kunci)
{
    return duaDesimal(sen(b, kunci));
}

qint64 tambahAtauTolak(qint64 a, qint64 b)
{
    const std::optional<qint64> h = tambahCek(a, b);
    if (!h)
        throw DataTidakValid(QStringLiteral("Jumlah pembayaran terlalu besar."));
    return *h;
}

// The billed amount plus VAT with the fraction's trailing zeros (and a bare ".") dropped.
QString subtotal(const Baris &t)
{
    QString teks = duaDesimal(tambahAtauTolak(sen(t, "arkond_nom"), sen(t, "ppn")));
    while (teks.endsWith(u'0'))
        teks.chop(1);
    if (teks.endsWith(u'.'))
        teks.chop(1);
    return teks;
}

// The members every term line shares, in their order; the caller fills the ones marked.
struct Baru {
    QString tempo;
    QString ppnPersen;
    QString collect;
    QString nomBayar;
    QString ppnBayar;
    bj::value hariDenda;
    QString nomLain;
};

bj::object barisTermin(const Baris &t, const Baru &isi)
{
    bj::object o;
    o.emplace("link_acuan", apaAdanya(t, "link_acuan"));
    o.emplace("arkond_id", apaAdanya(t, "arkond_id"));
    o.emplace("arkond_termin", apaAdanya(t, "termin"));
    o.emplace("arkond_tgl_tempo", json::keString(isi.tempo));
    o.emplace("arkond_ppn_persen", json::keString(isi.ppnPersen));
    o.emplace("arkond_ppn", json::keString(uang(t, "ppn")));
    o.emplace("arkond_nom", json::keString(uang(t, "arkond_nom")));
    o.emplace("arkond_subtotal", json::keString(subtotal(t)));
    o.emplace("arkond_ket", apaAdanya(t, "keterangan"));
    o.emplace("is_collect_denda", json::keString(isi.collect));
    o.emplace("nom_sudah_bayar", json::keString(uang(t, "terbayar")));
    o.emplace("nom_bayar", json::keString(isi.nomBayar));
    o.emplace("ppn_bayar", json::keString(isi.ppnBayar));
    o.emplace("hari_denda", isi.hariDenda);
    o.emplace("nom_denda", json::keString(uang(t, "denda")));
    o.emplace("nom_lain", json::keString(isi.nomLain));
    o.emplace("cinv_id", apaAdanya(t, "cinv_id"));
    return o;
}

QString tulisDaftar(const bj::array &a)
{
    return QString::fromStdString(json::tulis(bj::value(a)));
}

} // namespace

QString duaDesimal(qint64 sen)
{
    const bool negatif = sen < 0;
    // Through the unsigned type, so that the smallest qint64 has a magnitude too.
    const quint64 besar = negatif ? quint64(0) - quint64(sen) : quint64(sen);
    const QString sisa = QString::number(besar % 100).rightJustified(2, u'0');
    return (negatif ? QStringLiteral("-") : QString()) + QString::number(besar / 100) + u'.' + sisa;
}

FormBody bodyPembayaran(const AlokasiBayar &alokasi, const QString &giro, const QString &keterangan,
                        const KontrakBayar &kontrak, const QString &kuitansi, const QString &metodeId,
                        const QString &nomorBukti, const QString &rekeningId, const QString &rekeningNomor,
                        const QDate &tanggal, const Tunggakan &tunggakan)
{
    const QString ppnPersen = tunggakan.ppnPersen();
    qint64 total = 0;
    bj::array baris;
    for (const TerminTagihan &t : tunggakan.termin) {
        const qint64 bayar = alokasi.value(t.id(), 0);
        if (bayar <= 0)
            continue;
        total = tambahAtauTolak(total, bayar);
        const std::optional<QDateTime> tempo = tanggalBayar(t.data, "tgl_jth_tempo");
        baris.emplace_back(barisTermin(t.data, Baru{tempo ? ymd(tempo->date()) : QString(), ppnPersen, kNol,
                                                    duaDesimal(bayar), kNolSen, apaAdanya(t.data, "terlambat"), kNol}));
    }
    const QString tgl = ymd(tanggal);
    const QString nominal = duaDesimal(total);
    return FormBody{{QStringLiteral("arkon_id"), kontrak.id()},
                    {QStringLiteral("cinv_byr_no"), nomorBukti},
                    {QStringLiteral("cinv_byr_tgl"), tgl},
                    {QStringLiteral("is_reclass"), kNol},
                    {QStringLiteral("metode_byr_id"), metodeId},
                    {QStringLiteral("rek_id"), rekeningId},
                    {QStringLiteral("rek_no"), rekeningNomor},
                    {QStringLiteral("cinv_byr_ket"), keterangan},
                    {QStringLiteral("cinv_byr_giro"), giro},
                    {QStringLiteral("kui_no"), kuitansi.trimmed()},
                    {QStringLiteral("giro_tgl"), tgl},
                    {QStringLiteral("cinv_byr_denda"), kNol},
                    {QStringLiteral("pph_id"), kNol},
                    {QStringLiteral("pph_persen"), kNol},
                    {QStringLiteral("cinv_byr_nom"), nominal},
                    {QStringLiteral("cinv_byr_lain"), kNolSen},
                    {QStringLiteral("cinv_nom_adm"), kNol},
                    {QStringLiteral("cinv_nom_ppn"), kNolSen},
                    {QStringLiteral("cinv_byr_pph"), kNol},
                    {QStringLiteral("cinv_byr_nom_total"), nominal},
                    {QStringLiteral("is_pph_konsumen"), kNol},
                    {QStringLiteral("termin"), tulisDaftar(baris)},
                    {QStringLiteral("is_gen_termin_bayar"), kNol},
                    {QStringLiteral("is_alokasi_denda"), kNol},
                    {QStringLiteral("ppn_persen"), ppnPersen}};
}

FormBody bodyUpdatePembayaran(const EditPembayaran &edit, const QString &giro, const QString &keterangan,
                              const QString &kuitansi, const QDate &tanggal)
{
    const auto row = [&edit](std::string_view k) { return edit.s(k); };
    const QString ppnPersen = atauNol(row("ppn_persen"));
    qint64 total = 0;
    bj::array baris;
    for (const Baris &t : edit.dibayar()) {
        total = tambahAtauTolak(total, sen(t, "nom_bayar"));
        const QString tempo = baca::s(t, "tgl_jth_tempo").section(u' ', 0, 0);
        baris.emplace_back(
            barisTermin(t, Baru{tempo, ppnPersen, atauNol(baca::s(t, "is_collect_denda")), uang(t, "nom_bayar"),
                                uang(t, "ppn_bayar"), bj::value(json::keString(atauNol(baca::s(t, "terlambat")))),
                                uang(t, "nom_lain_bayar")}));
    }
    const QString tgl = ymd(tanggal);
    const QString nominal = duaDesimal(total);
    return FormBody{{QStringLiteral("cinv_byr_id"), edit.id()},
                    {QStringLiteral("arkon_id"), row("arkon_id")},
                    {QStringLiteral("cinv_byr_no"), row("cinv_byr_no")},
                    {QStringLiteral("cinv_byr_tgl"), tgl},
                    {QStringLiteral("is_reclass"), kNol},
                    {QStringLiteral("metode_byr_id"), row("metode_byr_id")},
                    {QStringLiteral("rek_id"), row("rek_id")},
                    {QStringLiteral("rek_no"), row("cinv_byr_rek")},
                    {QStringLiteral("cinv_byr_ket"), keterangan},
                    {QStringLiteral("cinv_byr_giro"), giro},
                    {QStringLiteral("kui_no"), kuitansi.trimmed()},
                    {QStringLiteral("giro_tgl"), tgl},
                    {QStringLiteral("cinv_byr_denda"), atauNol(row("cinv_byr_denda"))},
                    {QStringLiteral("pph_id"), atauNol(row("pph_id"))},
                    {QStringLiteral("pph_persen"), atauNol(row("pph_persen"))},
                    {QStringLiteral("cinv_byr_nom"), nominal},
                    {QStringLiteral("cinv_byr_lain"), uang(edit.data, "cinv_byr_lain")},
                    {QStringLiteral("cinv_nom_adm"), uang(edit.data, "cinv_nom_adm")},
                    {QStringLiteral("cinv_nom_ppn"), uang(edit.data, "cinv_nom_ppn")},
                    {QStringLiteral("cinv_byr_pph"), uang(edit.data, "cinv_byr_pph")},
                    {QStringLiteral("cinv_byr_nom_total"), nominal},
                    {QStringLiteral("is_pph_konsumen"), kNol},
                    {QStringLiteral("termin"), tulisDaftar(baris)},
                    {QStringLiteral("is_gen_termin_bayar"), kNol},
                    {QStringLiteral("is_alokasi_denda"), kNol},
                    {QStringLiteral("ppn_persen"), ppnPersen}};
}

FormBody bodyUbahPembayaran(const FormBody &body, const QString &pembayaranId, const QString &kuitansi)
{
    FormBody hasil{{QStringLiteral("cinv_byr_id"), pembayaranId}};
    for (const FormBody::Field &f : body) {
        if (f.first == u"kui_no" || f.first == u"cinv_byr_id")
            continue;
        hasil.set(f.first, f.second);
        if (f.first == u"cinv_byr_giro")
            hasil.set(QStringLiteral("kui_no"), kuitansi);
    }
    return hasil;
}

QString keteranganPembayaran(const KontrakBayar &kontrak, const QList<TerminTagihan> &termin, const QString &namaProyek)
{
    QStringList bagian;
    for (const TerminTagihan &t : termin) {
        const QString ket = t.keterangan();
        const qsizetype p = namaProyek.isEmpty() ? -1 : ket.indexOf(namaProyek);
        bagian << (p < 0 ? QString() : ket.left(p));
    }
    const auto s = [&kontrak](std::string_view k) { return baca::s(kontrak.data, k); };
    return bagian.join(u',') + u'*' + s("arkon_no") + u'*' + kontrak.proyekNama() + u' ' + s("sprop_cluster") +
           QStringLiteral(" - ") + s("sprop_type") + QStringLiteral(" - ") + s("sprop_blok") + QStringLiteral(" a/n ") +
           s("cus_nm");
}

} // namespace lotwise
