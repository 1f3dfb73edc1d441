/*
 * Builds the recap PDF in memory by appending the heading lines, the table, the signature row and
 * the image pages to one DokumenPdf in print order; its bytes are produced in the last step. The
 * font is loaded and the images are checked before any layout. The coroutine takes its arguments
 * by value, so they stay alive in its frame while it is suspended. One date text from tglRekap
 * serves the document title, the heading and the signature line.
 */
#include "services/rekap_harian_pdf.h"

#include <QFont>

#include <stdexcept>

#include "services/font_dokumen.h"
#include "services/tabel_pdf.h"
#include "utils/format.h"
#include "utils/hitung.h"

namespace lotwise {

namespace {

// "5 Mar 2026"; "" for none.
QString tglPendek(const std::optional<QDate> &t)
{
    static const char *const bulan[] = {"Jan", "Feb", "Mar", "Apr", "Mei", "Jun",
                                        "Jul", "Agu", "Sep", "Okt", "Nov", "Des"};
    // An invalid QDate has month 0, which would index bulan at -1, so it has to be turned away
    // first; March gives index 2, "Mar".
    if (!t || !t->isValid())
        return {};
    return QString::number(t->day()) + u' ' + QLatin1String(bulan[t->month() - 1]) + u' ' + QString::number(t->year());
}

} // namespace

QString tglRekap(const QDate &hari)
{
    // An empty text here leaves the heading ending after "TGL " and the signature line after its
    // comma.
    if (!hari.isValid())
        return {};
    return tanggalSedang(hari).toUpper() + u' ' + QString::number(hari.year());
}

QString rpRekap(qint64 n)
{
    return ribuan(n);
}

QCoro::Task<QByteArray> buatRekapHarianPdf(QList<BarisRekap> baris, QString kota, QList<QImage> gambar,
                                           QString penyetuju, QString pembuat, QString perusahaan, QString proyek,
                                           QDate hari)
{
    using namespace tabel_pdf;
    const FontDokumen font = fontInter(WajahInter::bold);
    // One null image refuses the whole recap. The message counts from 1: index 0 is reported as
    // "lampiran ke-1".
    for (qsizetype i = 0; i < gambar.size(); ++i)
        if (gambar.at(i).isNull())
            throw std::runtime_error(
                QStringLiteral("lampiran ke-%1 tidak dapat dibaca sebagai gambar").arg(i + 1).toStdString());

    const QString tanggal = tglRekap(hari);
    DokumenPdf d(font, QStringLiteral("Rekap UM & UTJ ") + proyek + u' ' + tanggal);
    AturHalaman atur;
    atur.tepi = QMarginsF(24, 30, 24, 26);
    d.aturHalaman(std::move(atur));

    d.tambah(Teks{QStringLiteral("REKAP UM & UTJ ") + perusahaan.toUpper(), Huruf{11, true}, Qt::AlignHCenter});
    d.tambah(Teks{QStringLiteral("PROYEK ") + proyek.toUpper() + QStringLiteral(" TGL ") + tanggal,
                  Huruf{11, true, Qt::black, true}, Qt::AlignHCenter});
    d.tambah(Spasi{6});

    Tabel t;
    t.gaya.isi = Huruf{8.6};
    t.gaya.judul = Huruf{7.8, true};
    t.gaya.garis = GarisTabel::kotak;
    t.gaya.tebalGaris = 0.7;
    t.gaya.warnaGaris = Qt::black;
    t.gaya.padX = 4;
    t.gaya.padY = 4;
    t.gaya.tengahVertikal = true;
    t.gaya.rataJudul = Qt::AlignHCenter;
    // Kavera's names and notes are cut long before a row could outgrow a page.
    t.gaya.batasBaris = 8;
    const Qt::Alignment tengah = Qt::AlignHCenter;
    // Both append calls below fill these eleven places in this order, the TOTAL row with empty
    // cells where it has nothing to say. A column added or moved here has to change in both, or
    // amounts land under the wrong title.
    t.kolom = {{QStringLiteral("NO."), 26, 0, tengah},
               {QStringLiteral("NAMA"), 0, 3.2, tengah},
               {QStringLiteral("TGL KWITANSI"), 0, 1.5, tengah},
               {QStringLiteral("NO. KWTS"), 0, 1.4, tengah},
               {QStringLiteral("BLOK"), 0, 1.1, tengah},
               {QStringLiteral("LB/LT"), 0, 1.1, tengah},
               {QStringLiteral("TYPE"), 0, 1.7, tengah},
               {QStringLiteral("JUMLAH"), 0, 1.7, Qt::AlignRight, false, true},
               {QStringLiteral("KET"), 0, 1.9, tengah},
               {QStringLiteral("VIA"), 0, 2.4, tengah},
               {QStringLiteral("SALES"), 0, 2.2, tengah}};
    for (qsizetype i = 0; i < baris.size(); ++i) {
        const BarisRekap &b = baris.at(i);
        // The receipt date is printed when the line has one, else the line's own date.
        t.baris.append({Sel{QString::number(i + 1)}, Sel{b.konsumen}, Sel{tglPendek(b.tglKwt ? b.tglKwt : b.tanggal)},
                        Sel{b.kwitansi}, Sel{b.blok}, Sel{b.lbLt}, Sel{b.tipe}, Sel{teksJumlahRekap(b.jumlahSen)},
                        Sel{b.ket}, Sel{b.via}, Sel{b.sales}});
    }
    // The day's total is summed in sen and held at the bounds of qint64 rather than overflowing.
    t.baris.append({Sel{}, Sel{QStringLiteral("TOTAL"), std::nullopt, true}, Sel{}, Sel{}, Sel{}, Sel{}, Sel{},
                    Sel{rpRekap(rupiahDariSen(jumlahkanSen(baris))), std::nullopt, true}, Sel{}, Sel{}, Sel{}});
    d.tambah(std::move(t));
    d.tambah(Spasi{14});

    const Huruf biasa{8.6}, tebal{8.6, true};
    DeretKolom ttd;
    ttd.kolom = {
        KolomDeret{{}, 60, 0},
        KolomDeret{{Teks{kota.toUpper() + QStringLiteral(", ") + tanggal, biasa, tengah},
                    Teks{pembuat.toUpper(), tebal, tengah, 46}},
                   0,
                   0},
        KolomDeret{{}, 0, 1},
        KolomDeret{{Teks{QStringLiteral("Menyetujui"), biasa, tengah}, Teks{penyetuju, tebal, tengah, 46}}, 0, 0},
        KolomDeret{{}, 120, 0}};
    d.tambah(std::move(ttd));

    // Taken by non-const reference so that each image can be moved out; nothing below may read
    // gambar again.
    for (QImage &g : gambar)
        d.tambah(HalamanGambar{std::move(g), QMarginsF(24, 24, 24, 24)});
    // The task and d are both locals of this coroutine, and d is declared first, so it outlives
    // the task that writes it.
    QCoro::Task<QByteArray> tulis = d.tulis();
    co_return co_await tulis;
}

} // namespace lotwise
