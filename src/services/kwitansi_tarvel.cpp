// The receipt page of the tarvel style: a framed form with a turned side band like the kavera
// style, the copy's name, fill-in fields for the unit and the contract, a transfer box and the
// row of all copies with the printed one marked.

#include <QPainterPath>
#include <QPen>

#include <algorithm>
#include <functional>

#include "build_config.h"
#include "services/kwitansi_halaman.h"
#include "utils/format_kwitansi.h"

namespace lotwise::kwitansi {

namespace {

// The heading of the band, the notes and the signature: the letterhead's title, else the
// project's name.
QString kepala(const DataKwitansi &d)
{
    return d.judul().isEmpty() ? d.namaProyek().toUpper() : d.judul();
}

// A fill-in field `lebar` wide with its top-left corner at `kiriAtas`: the label and " : ",
// then a line 13 high over the rest of the width with a dotted rule along its bottom, the value
// standing on it in bold, shrunk to fit when longer. The label and the line share their bottom.
void isian(QPainter &p, QPointF kiriAtas, const QString &label, const QString &nilai, qreal lebar)
{
    constexpr qreal tinggi = 13, tebalTitik = 0.6;
    const QFont f = times(10.5), tebal = times(10.5, true);
    const QString judul = label + QStringLiteral(" : ");
    const qreal lebarJudul = lebarTeks(f, judul);
    const qreal bawah = kiriAtas.y() + tinggi;
    teks(p, QPointF(kiriAtas.x(), bawah - tinggiBaris(f)), judul, f);
    const qreal kiri = kiriAtas.x() + lebarJudul, sisa = lebar - lebarJudul;
    if (sisa <= 0)
        return;
    // Dots 1 long with gaps of 1.
    garisPutus(p, QPointF(kiri, bawah - tebalTitik / 2), int(sisa / 2), 1, tebalTitik, 1, Qt::black);
    if (!nilai.trimmed().isEmpty())
        teksMuat(p, QRectF(kiri, kiriAtas.y(), sisa, tinggi), nilai, tebal, Qt::AlignLeft | Qt::AlignBottom);
}

// A box framed by a parallelogram whose slanted sides lean 8 to the right, stroked 2 thick; the
// child is drawn in the box between 14 from its left and 12 from its right, over its height.
void genjang(QPainter &p, const QRectF &kotak, const std::function<void(const QRectF &)> &isi)
{
    QPainterPath jalur;
    jalur.moveTo(kotak.left(), kotak.bottom());
    jalur.lineTo(kotak.right() - 8, kotak.bottom());
    jalur.lineTo(kotak.right(), kotak.top());
    jalur.lineTo(kotak.left() + 8, kotak.top());
    jalur.closeSubpath();
    p.save();
    p.setPen(QPen(Qt::black, 2, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPath(jalur);
    p.restore();
    isi(QRectF(kotak.left() + 14, kotak.top(), kotak.width() - 26, kotak.height()));
}

// A rounded frame stroked inside the box.
void bingkaiBulat(QPainter &p, const QRectF &kotak, qreal tebal, qreal radius)
{
    p.save();
    p.setPen(QPen(Qt::black, tebal));
    p.setBrush(Qt::NoBrush);
    const qreal r = std::max<qreal>(0, radius - tebal / 2);
    p.drawRoundedRect(kotak.adjusted(tebal / 2, tebal / 2, -tebal / 2, -tebal / 2), r, r);
    p.restore();
}

// The side band, drawn in its unturned box (0, 0, 344, 58): one column centred across and along.
void pitaSamping(QPainter &p, const DataKwitansi &d, const QString &h)
{
    constexpr qreal lebar = 344, tinggi = 58;
    QFont fJudul = times(22);
    fJudul.setLetterSpacing(QFont::AbsoluteSpacing, 1);
    const QFont fKantor = times(11, true), fAlamat = times(6.8, true), fTelp = times(7, true);
    constexpr qreal barisJudul = 26;
    const Paragraf alamat = susunParagraf(d.alamat(), fAlamat, lebar, 2);
    const QString telp = d.telepon().isEmpty() ? QString() : QStringLiteral("Hp : ") + d.telepon();
    const qreal total =
        barisJudul + tinggiBaris(fKantor) + 2 + alamat.tinggi + (telp.isEmpty() ? 0 : tinggiBaris(fTelp));
    qreal y = (tinggi - total) / 2;
    teksMuat(p, QRectF(0, y, lebar, barisJudul), h, fJudul, Qt::AlignCenter);
    y += barisJudul;
    teksDalam(p, QRectF(0, y, lebar, tinggiBaris(fKantor)), QStringLiteral("KANTOR PEMASARAN :"), fKantor,
              Qt::AlignHCenter | Qt::AlignTop);
    y += tinggiBaris(fKantor) + 2;
    gambarParagraf(p, alamat, fAlamat, 0, y, lebar, Qt::AlignHCenter);
    y += alamat.tinggi;
    if (!telp.isEmpty())
        teksDalam(p, QRectF(0, y, lebar, tinggiBaris(fTelp)), telp, fTelp, Qt::AlignHCenter | Qt::AlignTop);
}

// The top right: the company line, else (without a logo) the project's fixed name and place
// line, else the logo.
void pojokKanan(QPainter &p, const DataKwitansi &d, const std::optional<QImage> &logo)
{
    if (!d.perusahaan().isEmpty()) {
        const QFont f = times(20, true);
        teksMuat(p, QRectF(285, 44, 270, tinggiBaris(f)), d.perusahaan(), f, Qt::AlignRight | Qt::AlignTop);
        return;
    }
    if (!logo) {
        const QFont fNama = times(18, true);
        QFont fTempat = times(7, true);
        fTempat.setLetterSpacing(QFont::AbsoluteSpacing, 1.5);
        const QRectF kolom(397, 44, 158, tinggiBaris(fNama));
        teksDalam(p, kolom, QString::fromUtf8(bangun::tarvelNama), fNama, Qt::AlignRight | Qt::AlignTop);
        teksDalam(p, QRectF(397, kolom.bottom(), 158, tinggiBaris(fTempat)), QString::fromUtf8(bangun::tarvelTempat),
                  fTempat, Qt::AlignRight | Qt::AlignTop);
        return;
    }
    gambarMuat(p, QRectF(417, 40, 138, 40), *logo);
}

// The note entries: a "-" in a column 7 wide, then the text over the rest.
qreal catatan(QPainter &p, QPointF kiriAtas, qreal lebar, const QStringList &isi)
{
    const QFont f = times(7.4);
    constexpr qreal kolomTanda = 7, spasi = 1.2;
    qreal y = kiriAtas.y();
    for (const QString &c : isi) {
        teks(p, QPointF(kiriAtas.x(), y), QStringLiteral("-"), f);
        const Paragraf par = susunParagraf(c, f, lebar - kolomTanda, 0, spasi);
        gambarParagraf(p, par, f, kiriAtas.x() + kolomTanda, y, lebar - kolomTanda, Qt::AlignLeft, spasi);
        y += std::max(par.tinggi, tinggiBaris(f));
    }
    return y - kiriAtas.y();
}

// The row of the four copies, the printed one bold and framed.
void barisLembar(QPainter &p, QPointF kiriAtas, LembarKwitansi dicetak)
{
    constexpr qreal padX = 3, padY = 1, jarak = 18;
    qreal x = kiriAtas.x();
    for (const LembarKwitansi l :
         {LembarKwitansi::konsumen, LembarKwitansi::admin, LembarKwitansi::sales, LembarKwitansi::arsip}) {
        const bool ini = l == dicetak;
        const QFont f = times(7.6, ini);
        const QString s = warnaLembar(l) + QStringLiteral(" : ") + labelLembar(l);
        const QRectF kotak(x, kiriAtas.y(), lebarTeks(f, s) + 2 * padX, tinggiBaris(f) + 2 * padY);
        teks(p, QPointF(x + padX, kiriAtas.y() + padY), s, f);
        if (ini)
            bingkaiBulat(p, kotak, 0.8, 2);
        x = kotak.right() + jarak;
    }
}

} // namespace

void halamanTarvel(QPainter &p, const DataKwitansi &d, const std::optional<QImage> &logo, LembarKwitansi lembar,
                   const QRectF &kotak)
{
    const QSizeF ukuran = ukuranKwitansi(GayaKwitansi::tarvel);
    const QString h = kepala(d);
    const BagianBlok blok = pecahBlok(d.blok());

    p.save();
    p.translate(kotak.topLeft());
    p.setClipRect(QRectF(QPointF(0, 0), ukuran), Qt::IntersectClip);

    // Frame, divider and the turned side band.
    bingkai(p, QRectF(28, 30, 539, 368), 2);
    p.fillRect(QRectF(92, 30, 1.4, 368), Qt::black);
    p.save();
    p.translate(60, 214);
    p.rotate(-90);
    p.translate(-344.0 / 2, -58.0 / 2);
    pitaSamping(p, d, h);
    p.restore();

    teks(p, QPointF(108, 42), QStringLiteral("KWITANSI"), times(24, true));
    {
        // "No. :  " and the number share one baseline.
        const QFont fNo = times(15), fNomor = times(11.5, true);
        const qreal dasar = 72 + std::max(naik(fNo), naik(fNomor));
        const qreal w = teks(p, QPointF(108, dasar - naik(fNo)), QStringLiteral("No. :  "), fNo);
        teks(p, QPointF(108 + w, dasar - naik(fNomor)), d.nomor(), fNomor);
    }
    pojokKanan(p, d, logo);
    {
        const QFont f = times(8, true);
        teksDalam(p, QRectF(417, 12, 150, tinggiBaris(f)),
                  QStringLiteral("Lembar ") + labelLembar(lembar) + QStringLiteral(" (") + warnaLembar(lembar) +
                      QStringLiteral(")"),
                  f, Qt::AlignRight | Qt::AlignTop);
    }

    teks(p, QPointF(108, 100), QStringLiteral("Telah diterima dari"), times(10.5));
    {
        const QFont f = times(11.5, true);
        const Paragraf nama = susunParagraf(d.nama(), f, 319, 1);
        gambarParagraf(p, nama, f, 226, 96, 319);
        p.fillRect(QRectF(224, 112, 323, 0.8), Qt::black);
    }

    teks(p, QPointF(108, 130), QStringLiteral("Uang Sebanyak"), times(11.5));
    genjang(p, QRectF(206, 122, 341, 24), [&](const QRectF &isi) {
        teksMuat(p, isi, QStringLiteral("# ") + terbilang(d.jumlah()) + QStringLiteral(" #"), times(10.5, false, true),
                 Qt::AlignLeft | Qt::AlignVCenter);
    });

    teks(p, QPointF(108, 158), QStringLiteral("Guna Pembayaran"), times(11.5));
    {
        const QFont f = times(10.5);
        gambarParagraf(p, susunParagraf(d.guna(), f, 341, 2), f, 206, 159, 341);
    }

    {
        qreal x = 108;
        const auto isiBaris = [&](const QString &label, const QString &nilai, qreal lebar) {
            isian(p, QPointF(x, 188), label, nilai, lebar);
            x += lebar + 10;
        };
        isiBaris(QStringLiteral("Blok"), blok.huruf, 92);
        isiBaris(QStringLiteral("No"), blok.nomor, 62);
        isiBaris(QStringLiteral("Type"), d.tipe(), 122);
        isiBaris(QStringLiteral("No.SPKP"), d.noSpkp(), 140);
    }

    teks(p, QPointF(118, 216), h, times(11, false, true));
    genjang(p, QRectF(108, 230, 200, 26), [&](const QRectF &isi) {
        teksMuat(p, isi, rpKwitansi(d.jumlah()), times(13, true), Qt::AlignLeft | Qt::AlignVCenter);
    });

    {
        // The transfer box: the sender's bank at its top, the transfer date at its bottom.
        const QRectF kotakTf(371, 216, 184, 42);
        bingkaiBulat(p, kotakTf, 1.6, 4);
        QString tanggalTf;
        if (d.tanggalTransfer())
            tanggalTf = tglPanjangKwitansi(*d.tanggalTransfer());
        else if (d.metode().toUpper().contains(QStringLiteral("TRANSFER")))
            tanggalTf = tglPanjangKwitansi(d.tanggal().date());
        isian(p, QPointF(kotakTf.left() + 7, kotakTf.top() + 5), QStringLiteral("Transfer dari Bank"), d.bankPengirim(),
              170);
        isian(p, QPointF(kotakTf.left() + 7, kotakTf.bottom() - 4 - 13), QStringLiteral("Tanggal Transfer"), tanggalTf,
              170);
    }

    if (!d.bank().isEmpty() && !d.noRekening().isEmpty()) {
        const QFont f = times(10.5), fRek = times(11);
        qreal y = 262;
        teks(p, QPointF(104, y), QStringLiteral("Pembayaran dapat di Transfer melalui Bank"), f);
        y += tinggiBaris(f);
        if (!d.atasNama().isEmpty()) {
            teks(p, QPointF(104, y), QStringLiteral("A/N ") + d.atasNama(), f);
            y += tinggiBaris(f);
        }
        teks(p, QPointF(104, y), d.bank() + QStringLiteral(" : ") + d.noRekening(), fRek);
    }

    catatan(p, QPointF(104, 310), 270,
            {QStringLiteral("Pembayaran melalui Transfer harap di Whatsapp Ke No. ") + d.telepon() +
                 QStringLiteral(" dengan mencantumkan Nama/Blok/Nomor/Type."),
             QStringLiteral("Semua Pembayaran Tunai dan Transfer yang dilakukan tanpa melalui rekening atau kasir "
                            "pengembang ") +
                 h + QStringLiteral(" adalah TIDAK SAH & TIDAK AKAN DIAKUI OLEH PENGEMBANG.")});

    {
        // Place, date and issuer, centred under the transfer box.
        const QFont f = times(10.5), fH = times(12, true);
        const QString kota = d.kota().isEmpty() ? QString::fromUtf8(bangun::tarvelKota) : d.kota();
        const QRectF baris1(371, 270, 184, tinggiBaris(f));
        teksDalam(p, baris1, kota + QStringLiteral(", ") + tglPanjangKwitansi(d.tanggal().date()), f,
                  Qt::AlignHCenter | Qt::AlignTop);
        teksMuat(p, QRectF(371, baris1.bottom() + 4, 184, tinggiBaris(fH)), h, fH, Qt::AlignHCenter | Qt::AlignTop);
    }

    barisLembar(p, QPointF(248, 376), lembar);

    p.restore();
}

} // namespace lotwise::kwitansi
