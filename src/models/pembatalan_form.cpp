/*
 * Works out what the cancellation form shows and whether it may be saved, without touching widgets
 * or keeping state. The funds come from the sale's detail for a new cancellation or from the
 * stored row when one is edited, and both fill the same DanaBatal. The limits on the deductions,
 * the refund and the confirmation text are all taken from that. The remaining functions filter and
 * word the candidate sales and prefill the form for editing.
 */
#include "models/pembatalan_form.h"

#include <algorithm>

#include "models/kontrak_daftar.h"
#include "models/pembatalan_daftar.h"
#include "utils/format.h"
#include "utils/hitung.h"

namespace lotwise {

// ---- the funds

DanaBatal DanaBatal::dariDetail(const DetailBatal &d)
{
    DanaBatal dana;
    // pokok() already leaves the deposits out, so diterima and titipan do not overlap and total()
    // may add them.
    dana.diterima = d.pokok();
    dana.titipan = d.titipan();
    dana.bookingFee = d.bookingFee();
    dana.angsuran = d.angsuran();
    dana.nilaiPenjualan = d.nilaiPenjualan();
    return dana;
}

DanaBatal DanaBatal::dariPembatalan(const PembatalanPenjualan &p)
{
    DanaBatal dana;
    // With negative funds even a deduction of 0 would exceed its limit in masalahPembatalan and
    // block the save.
    dana.diterima = std::max<qint64>(0, p.diterima());
    dana.titipan = p.diterimaTitipan();
    dana.bookingFee = p.bookingFeeDiterima();
    dana.angsuran = p.angsuranDiterima();
    dana.nilaiPenjualan = p.nilaiPenjualan();
    return dana;
}

qint64 DanaBatal::total() const
{
    return tambahAman(diterima, titipan);
}

// ---- what blocks the save

std::optional<QString> masalahPembatalan(const IsianPembatalan &isian)
{
    // The checks run in a fixed order and the first problem found is the one reported, so the user
    // sees one message at a time.
    if (!isian.adaCalon)
        return kMasalahTanpaCalon;
    // Has to stay ahead of the two deduction checks, which read isian.dana without testing it
    // again.
    if (!isian.dana)
        return kMasalahDanaMemuat;
    if (isian.nomor.trimmed().isEmpty())
        return kMasalahNomor;
    if (!isian.kategori)
        return kMasalahKategori;
    if (isian.keterangan.trimmed().isEmpty())
        return kMasalahKeterangan;
    // Each deduction is held against its own base, so a surplus in the deposits cannot cover one
    // from the funds. Equality passes: with funds of 1,000,000 a deduction of 1,000,000 is
    // accepted and 1,000,001 is refused. This keeps the percents in bodyPembatalan at 100 or less.
    if (parseRibuan(isian.potongan) > isian.dana->diterima)
        return kMasalahPotongan;
    if (parseRibuan(isian.potonganTitipan) > isian.dana->titipan)
        return kMasalahPotonganTitipan;
    return std::nullopt;
}

// ---- the proposed number

bool nomorIkutUsulan(const QString &isian, const QString &usulanTerakhir)
{
    // A field that is blank or still holds the last proposal has no number of the user's own, so a
    // new proposal may replace it. Only the field is trimmed, not the proposal.
    const QString t = isian.trimmed();
    return t.isEmpty() || t == usulanTerakhir;
}

bool nomorDiambilUlang(const QString &isian, const QString &usulanTerakhir)
{
    // Stricter than nomorIkutUsulan: a blank field does not count here unless the last proposal
    // was empty as well.
    return isian.trimmed() == usulanTerakhir;
}

// ---- the figures

AngkaBatal angkaBatal(const DanaBatal &dana, qint64 potongan, qint64 potonganTitipan)
{
    AngkaBatal a;
    a.hangus = tambahAman(potongan, potonganTitipan);
    a.kembali = pengembalianRencana(dana.diterima, dana.titipan, potongan, potonganTitipan);
    return a;
}

QString catatanPotongan(qint64 maks, qint64 potongan)
{
    QString t = QStringLiteral("Dari ") + rupiah(maks);
    // A deduction of 0 or a base of 0 has no share, and the note then names the base alone.
    // 250,000 out of 1,000,000 adds " (25%)".
    if (const std::optional<QString> bagian = teksBagianPotongan(potongan, maks))
        t += QStringLiteral(" (") + *bagian + u')';
    return t;
}

std::optional<QString> galatPotongan(const QString &teks, qint64 maks)
{
    // The same comparison as in masalahPembatalan, so the message at the field and the blocked
    // save agree. Change both together.
    if (parseRibuan(teks) > maks)
        return QStringLiteral("Melebihi ") + rupiah(maks);
    return std::nullopt;
}

// ---- the sale

QString labelJenisCalon(const CalonBatal &c)
{
    return c.jenis == QLatin1String("K") ? QStringLiteral("Kontrak") : QStringLiteral("Booking");
}

QString barisUtamaCalon(const CalonBatal &c)
{
    return c.konsumen + QStringLiteral("  ·  ") + c.blok;
}

QString barisKeduaCalon(const CalonBatal &c)
{
    QStringList bagian{labelJenisCalon(c) + u' ' + c.nomor};
    // A missing or invalid date is left out along with its separator.
    if (c.tanggal && c.tanggal->isValid())
        bagian.append(dmyAtauStrip(c.tanggal->date()));
    if (!c.caraBayar.isEmpty())
        bagian.append(c.caraBayar);
    return bagian.join(QStringLiteral(" · "));
}

// ---- the candidates

QString teksCariCalon(const CalonBatal &c)
{
    // The blanks keep the end of one field from running into the start of the next, which could
    // match a word found in neither.
    return QStringList{c.nomor, c.konsumen, c.blok, c.cluster, c.tipe, c.caraBayar}.join(u' ').toLower();
}

QList<CalonBatal> saringCalon(const QList<CalonBatal> &daftar, const QString &cari, const QString &jenis)
{
    const QStringList kata = kataCari(cari);
    QList<CalonBatal> hasil;
    for (const CalonBatal &c : daftar)
        if ((jenis.isEmpty() || c.jenis == jenis) && cocokKata(teksCariCalon(c), kata))
            hasil.append(c);
    const auto waktu = [](const CalonBatal &c) {
        // An invalid date is treated as missing, so the comparison below meets only valid moments.
        return c.tanggal && c.tanggal->isValid() ? std::optional<QDateTime>(*c.tanggal) : std::nullopt;
    };
    // Newest first, undated sales last; the stable sort keeps the loaded order among equal dates
    // and among undated rows.
    std::stable_sort(hasil.begin(), hasil.end(), [&](const CalonBatal &a, const CalonBatal &b) {
        const std::optional<QDateTime> ta = waktu(a);
        const std::optional<QDateTime> tb = waktu(b);
        // Two undated sales must compare as false both ways, or the ordering std::stable_sort
        // relies on would be broken.
        if (!tb)
            return ta.has_value();
        return ta && *ta > *tb;
    });
    return hasil;
}

// ---- categories

QStringList pilihanKategori(const QStringList &dimuat, const std::optional<QString> &kini)
{
    QStringList hasil = dimuat;
    // The category of an edited cancellation may not be among the loaded ones; adding it at the
    // end keeps it selectable, and the test avoids a duplicate.
    if (kini && !hasil.contains(*kini))
        hasil.append(*kini);
    return hasil;
}

// ---- editing

IsianAwalBatal isianDariPembatalan(const PembatalanPenjualan &p, const QDate &hariIni)
{
    IsianAwalBatal a;
    const std::optional<QDateTime> tgl = p.t("uc_tgl");
    // A row whose date cannot be read opens with hariIni instead of an empty date.
    a.tanggal = tgl && tgl->isValid() ? tgl->date() : hariIni;
    a.nomor = p.s("uc_no");
    a.keterangan = p.s("keterangan");
    const QString kategori = p.s("uc_ket");
    if (!kategori.isEmpty())
        a.kategori = kategori;
    // An amount of 0 leaves the field as it starts instead of writing a zero into it.
    if (p.potongan() > 0)
        a.potongan = ribuan(p.potongan());
    if (p.potonganTitipan() > 0)
        a.potonganTitipan = ribuan(p.potonganTitipan());
    return a;
}

// ---- confirmation, activity, snack

QString judulKonfirmasiBatal(bool ubah, const CalonBatal &c)
{
    if (ubah)
        return QStringLiteral("Simpan perubahan pembatalan?");
    return c.jenis == QLatin1String("K") ? QStringLiteral("Batalkan kontrak ini?")
                                         : QStringLiteral("Batalkan booking ini?");
}

QString teksKonfirmasiBatal(bool ubah, const CalonBatal &c, const DanaBatal &dana, qint64 potongan,
                            qint64 potonganTitipan)
{
    // Both deductions go in as numbers, so the caller has to parse the field texts first.
    const AngkaBatal a = angkaBatal(dana, potongan, potonganTitipan);
    // The refund as the save counts it: received and deposits less both deductions.
    const qint64 kembali = kurangAman(dana.total(), a.hangus);
    return labelJenisCalon(c) + u' ' + c.nomor + QStringLiteral(" — ") + c.konsumen + QStringLiteral(" (") + c.blok +
           QStringLiteral(").\n\nDana diterima ") + rupiah(dana.total()) + QStringLiteral(", potongan ") +
           rupiah(a.hangus) + QStringLiteral(", dikembalikan ke konsumen ") + rupiah(kembali) +
           QStringLiteral(".\n\n") +
           (ubah ? QStringLiteral("Data pembatalan di Kavera akan diperbarui.")
                 : QStringLiteral("Penjualan ini akan tercatat BATAL di Kavera dan tidak bisa dibatalkan dari "
                                  "aplikasi."));
}

QString detailAktivitasBatal(const QString &nomor, const CalonBatal &c)
{
    return nomor + QStringLiteral(" · ") + labelJenisCalon(c) + u' ' + c.nomor + QStringLiteral(" · ") + c.konsumen +
           QStringLiteral(" (") + c.blok + u')';
}

QString pesanSnackBatal(bool ubah, const QString &nomor, const QString &pesan)
{
    // An edit uses the fixed wording and ignores pesan; a new cancellation shows pesan as given.
    return nomor + QStringLiteral(" — ") + (ubah ? QStringLiteral("pembatalan diperbarui") : pesan);
}

} // namespace lotwise
