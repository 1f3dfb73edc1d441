/*
 * Draws the Kavera receipt at fixed positions, in points from the receipt's top-left corner.
 * halamanKavera clips and moves the painter, then draws the frame, the turned side band and the
 * fields from top to bottom. Texts of varying length are shrunk by teksMuat or wrapped to a set
 * number of lines. The payer's notes are laid out by catatanKavera, and catatan draws that result
 * with the same font and column widths.
 */
#include "services/kwitansi_halaman.h"
#include "utils/format_kwitansi.h"

namespace lotwise::kwitansi {

namespace {

// The side band: the project and its marketing office in one centred column of a 252.4 × 60
// block, drawn unturned with its top-left corner at the origin.
void pitaSamping(QPainter &p, const DataKwitansi &data)
{
    constexpr qreal lebar = 252.4, tinggi = 60;
    const QFont fNama = times(17), fKantor = times(6.3, true), fAlamat = times(6);
    constexpr qreal tinggiNama = 22, spasiAlamat = 1.5;

    const Paragraf alamat =
        data.alamat().isEmpty() ? Paragraf{} : susunParagraf(data.alamat(), fAlamat, lebar, 2, spasiAlamat);
    const QString telepon = data.telepon().isEmpty() ? QString() : QStringLiteral("Telp. ") + data.telepon();
    // The block's height, which must add up the same steps as y takes below. With a two-line
    // address and a phone: 22 + 4 + 5.67 + 2.5 + 12.3 + 2.5 + 5.4 = 54.37, so the block starts at
    // (60 - 54.37) / 2 = 2.815.
    const qreal isi = tinggiNama + 4 + tinggiBaris(fKantor) + 2.5 + alamat.tinggi + 2.5 +
                      (telepon.isEmpty() ? 0 : tinggiBaris(fAlamat));

    qreal y = (tinggi - isi) / 2;
    teksMuat(p, QRectF(0, y, lebar, tinggiNama), data.namaProyek().toUpper(), fNama, Qt::AlignCenter);
    y += tinggiNama + 4;
    teksDalam(p, QRectF(0, y, lebar, tinggiBaris(fKantor)), QStringLiteral("KANTOR PEMASARAN :"), fKantor,
              Qt::AlignHCenter | Qt::AlignTop);
    y += tinggiBaris(fKantor) + 2.5;
    gambarParagraf(p, alamat, fAlamat, 0, y, lebar, Qt::AlignHCenter, spasiAlamat);
    y += alamat.tinggi + 2.5;
    if (!telepon.isEmpty())
        teksDalam(p, QRectF(0, y, lebar, tinggiBaris(fAlamat)), telepon, fAlamat, Qt::AlignHCenter | Qt::AlignTop);
}

// The notes' column, its marks and its type.
constexpr qreal kLebarCatatan = 268, kTinggiCatatan = 59, kKolomTanda = 9.9, kSpasiCatatan = 3.2;
// Between the two notes: twice the spacing of their lines.
constexpr qreal kJarakCatatan = 2 * kSpasiCatatan;

// Shared by the layout and the drawing of the notes; with two different fonts the wrapped lines
// would no longer fit their column.
QFont fontCatatan()
{
    return times(8.1);
}

// The two notes for the payer, shrunk as a whole into their box.
void catatan(QPainter &p, const DataKwitansi &data)
{
    const QFont f = fontCatatan();
    const CatatanKavera c = catatanKavera(data);
    p.save();
    // Scaling the painter shrinks type, marks and gaps together, so the positions below stay in
    // the unshrunk units that catatanKavera used.
    p.scale(c.skala, c.skala);
    teks(p, QPointF(0, 0), QStringLiteral("-"), f);
    gambarParagraf(p, c.satu, f, kKolomTanda, 0, kLebarCatatan - kKolomTanda, Qt::AlignLeft, c.spasi);
    teks(p, QPointF(0, c.atasDua), QStringLiteral("-"), f);
    gambarParagraf(p, c.dua, f, kKolomTanda, c.atasDua, kLebarCatatan - kKolomTanda, Qt::AlignLeft, c.spasi);
    p.restore();
}

} // namespace

CatatanKavera catatanKavera(const DataKwitansi &data)
{
    const QFont f = fontCatatan();
    const QString pertama =
        data.telepon().isEmpty()
            ? QStringLiteral("Pembayaran melalui Transfer harap dikonfirmasi ke kasir dengan mencantumkan "
                             "Nama/Blok/Nomor/Type.")
            : QStringLiteral("Pembayaran melalui Transfer harap di Whatsapp Ke No. ") + data.telepon() +
                  QStringLiteral(" dengan mencantumkan Nama/Blok/Nomor/Type.");
    QString kedua = QStringLiteral("Semua Pembayaran Tunai dan Transfer yang dilakukan tanpa melalui rekening atau "
                                   "kasir pengembang");
    if (!data.atasNama().isEmpty())
        kedua += u' ' + data.atasNama();
    kedua += QStringLiteral(" adalah TIDAK SAH & TIDAK AKAN DIAKUI OLEH PENGEMBANG.");

    CatatanKavera c;
    c.spasi = kSpasiCatatan;
    c.satu = susunParagraf(pertama, f, kLebarCatatan - kKolomTanda, 0, kSpasiCatatan);
    c.dua = susunParagraf(kedua, f, kLebarCatatan - kKolomTanda, 0, kSpasiCatatan);
    // Each note takes at least one line's height, that of the dash beside it.
    c.atasDua = std::max(c.satu.tinggi, tinggiBaris(f)) + kJarakCatatan;
    const qreal total = c.atasDua + std::max(c.dua.tinggi, tinggiBaris(f));
    // Notes of three and four lines are 28.27 and 38.76 high: the second starts at 34.67, the
    // total is 73.43 and the scale 59 / 73.43, about 0.80. Two notes of two lines need 41.96 and
    // keep scale 1.
    c.skala = total > kTinggiCatatan ? kTinggiCatatan / total : 1;
    return c;
}

void halamanKavera(QPainter &p, const DataKwitansi &data, const std::optional<QImage> &logo, bool potong,
                   const QRectF &kotak)
{
    p.save();
    // Set before the move, because kotak is in the caller's coordinates; intersecting keeps a clip
    // the painter already has.
    p.setClipRect(kotak, Qt::IntersectClip);
    p.translate(kotak.topLeft());

    // The frame and the divider of the side band.
    bingkai(p, QRectF(38.6, 36.6, 529.3, 292.4), 1.3);
    p.fillRect(QRectF(105.3, 36.6, 1.3, 292.4), Qt::black);

    // The side band, turned a quarter counter-clockwise about its centre (72.6, 182.8).
    p.save();
    // The band runs from 38.6 to 106.6 across and from 36.6 to 329 down, which gives this centre.
    // The steps act on the block in reverse: it is centred on the origin, turned, then carried
    // here.
    p.translate(72.6, 182.8);
    p.rotate(-90);
    p.translate(-252.4 / 2, -60.0 / 2);
    pitaSamping(p, data);
    p.restore();

    teks(p, QPointF(115.3, 49), QStringLiteral("KUITANSI"), times(18, true));
    if (logo)
        gambarMuat(p, QRectF(458, 54, 88, 42), *logo);

    const QFont f9 = times(9), f99 = times(9.9);
    teks(p, QPointF(115.3, 72.5), QStringLiteral("No. :"), f99);
    teks(p, QPointF(139.6, 72.5), data.nomor(), f99);

    teks(p, QPointF(115.3, 87), QStringLiteral("Telah diterima dari"), f9);
    teksMuat(p, QRectF(197, 86, 236, 13), data.nama(), f99, Qt::AlignLeft | Qt::AlignTop);

    teks(p, QPointF(115.3, 118), QStringLiteral("Uang Sebanyak"), f9);
    bingkai(p, QRectF(195.5, 110, 364.3, 27), 1.3);
    // Two lines of 8.91 from 112.5 end at 130.32, inside the frame that ends at 137; a third would
    // not fit.
    const Paragraf terbilangPar =
        susunParagraf(QStringLiteral("# ") + terbilang(data.jumlah()) + QStringLiteral("#"), f99, 358, 2);
    gambarParagraf(p, terbilangPar, f99, 198.5, 112.5, 358);

    teks(p, QPointF(115.3, 150.5), QStringLiteral("Guna Pembayaran"), f9);
    gambarParagraf(p, susunParagraf(data.guna(), f9, 444, 2), f9, 115.3, 164, 444);

    teks(p, QPointF(125.2, 189.5), data.labelProyek(), times(9, false, true));

    bingkai(p, QRectF(124, 201, 217, 27), 1.3);
    teks(p, QPointF(139.6, 206.5), rpKwitansi(data.jumlah()), times(12.6, true));

    // Bank and account number are of use only together, so without either the whole block is left
    // out. A missing holder leaves its line blank and the account line stays in place.
    if (!data.bank().isEmpty() && !data.noRekening().isEmpty()) {
        teks(p, QPointF(115.3, 228.5), QStringLiteral("Pembayaran dapat di Transfer melalui Bank"), f9);
        if (!data.atasNama().isEmpty())
            teks(p, QPointF(115.3, 241.5), QStringLiteral("A/N ") + data.atasNama(), f9);
        teks(p, QPointF(115.3, 255), data.bank() + QStringLiteral(" : ") + data.noRekening(), f9);
    }

    // Joining a list leaves no stray comma when the city is empty.
    QStringList tempat;
    if (!data.kota().isEmpty())
        tempat.append(data.kota());
    tempat.append(tglKwitansi(data.tanggal().date()));
    teks(p, QPointF(359.5, 241.5), tempat.join(QStringLiteral(", ")), f9);

    p.save();
    p.translate(115.3, 267.5);
    catatan(p, data);
    p.restore();

    teksDalam(p, QRectF(392, 267.5, 160, tinggiBaris(f9)), data.labelProyek(), f9, Qt::AlignHCenter | Qt::AlignTop);

    // garisPutus wants the centre line, hence half the thickness added to the top at 341.5. The
    // last of the 89 dashes ends at 33.9 + 88 × 6.1 + 4 = 574.7.
    if (potong)
        garisPutus(p, QPointF(33.9, 341.5 + 0.7 / 2), 89, 4, 0.7, 2.1, QColor(0x61, 0x61, 0x61));
    p.restore();
}

} // namespace lotwise::kwitansi
