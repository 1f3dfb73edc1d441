// The receipt page of the bca style: a bank-statement-like receipt that flows from the top:
// logo, title, labelled rows, a small payment table, the cashier's signature place and a QR code
// of the receipt's key data, with an "ORIGINAL" stamp on the customer's copy.

#include <QPen>

#include <qrencode.h>

#include <algorithm>
#include <memory>

#include "services/kwitansi_halaman.h"
#include "utils/format_kwitansi.h"

namespace lotwise::kwitansi {

namespace {

const QColor merah(0xE0, 0x55, 0x61);
const QColor abuLabel(0x42, 0x42, 0x42);
const QColor abuGaris(0xBD, 0xBD, 0xBD);
const QColor abuKepala(0x21, 0x21, 0x21);
const QColor biruJudul(0x0D, 0x47, 0xA1);
const QColor biruCap(0x7F, 0xA7, 0xD9);

constexpr qreal tepiKiri = 46, tepiAtas = 36;
constexpr qreal ukuranQr = 62;

// The values the page prints, prepared once.
struct Isi {
    QString judul;
    QString unit;
    QString bayarVia;
    QString jatuhTempo;
    QString qr;
};

Isi siapkan(const DataKwitansi &d)
{
    Isi isi;
    isi.judul = d.judul().isEmpty() ? QStringLiteral("Perumahan ") + judulKapital(d.namaProyek()) : d.judul();

    const BagianBlok blok = pecahBlok(d.blok());
    QStringList unit{isi.judul};
    if (!blok.huruf.isEmpty())
        unit.append(blok.huruf);
    if (!blok.nomor.isEmpty())
        unit.append(blok.nomor);
    isi.unit = unit.join(QStringLiteral(" / "));

    QStringList via;
    if (!d.metode().isEmpty())
        via.append(metodeKwitansi(d.metode()));
    if (!d.namaBank().isEmpty() || !d.bank().isEmpty())
        via.append(QStringLiteral("Bank: ") + namaBankLengkap(d.namaBank().isEmpty() ? d.bank() : d.namaBank()));
    if (!d.atasNama().isEmpty())
        via.append(QStringLiteral("a.n : ") + d.atasNama());
    via.append(QStringLiteral("No Rek: ") + d.noRekening());
    isi.bayarVia = via.join(QStringLiteral(" / "));

    if (d.metode().toUpper().contains(QStringLiteral("TRANSFER")))
        isi.jatuhTempo = tglInggris(d.tanggalTransfer().value_or(d.tanggal().date()));
    else
        isi.jatuhTempo = QStringLiteral("-");

    isi.qr = d.nomor() + u'|' + d.nama() + u'|' + QString::number(d.jumlah()) + u'|' + ymdKwitansi(d.tanggal().date());
    return isi;
}

// The QR code of the text (UTF-8, error correction level L) as the rectangles of its dark modules
// in a square of `sisi`, one per run of dark modules in a row (fewer shapes, and no seams inside a
// run); none when the text cannot be encoded.
QList<QRectF> kotakQr(const QString &teks, qreal sisi)
{
    const QByteArray data = teks.toUtf8();
    const std::unique_ptr<QRcode, decltype(&QRcode_free)> kode(
        QRcode_encodeData(int(data.size()), reinterpret_cast<const unsigned char *>(data.constData()), 0, QR_ECLEVEL_L),
        &QRcode_free);
    QList<QRectF> kotak;
    if (!kode || kode->width <= 0)
        return kotak;
    const int n = kode->width;
    const qreal modul = sisi / n;
    for (int y = 0; y < n; ++y) {
        const unsigned char *baris = kode->data + qsizetype(y) * n;
        for (int x = 0; x < n;) {
            if (!(baris[x] & 1)) {
                ++x;
                continue;
            }
            int akhir = x;
            while (akhir < n && (baris[akhir] & 1))
                ++akhir;
            kotak.append(QRectF(x * modul, y * modul, (akhir - x) * modul, modul));
            x = akhir;
        }
    }
    return kotak;
}

// The code of the page's size for the text; the copies of one receipt print the same code, so the
// last one made on the thread is kept.
const QList<QRectF> &kotakQrTerakhir(const QString &teks)
{
    thread_local QString teksTerakhir;
    thread_local QList<QRectF> kotakTerakhir;
    thread_local bool ada = false;
    if (!ada || teks != teksTerakhir) {
        kotakTerakhir = kotakQr(teks, ukuranQr);
        teksTerakhir = teks;
        ada = true;
    }
    return kotakTerakhir;
}

// Lays the page out from the top, drawing as it goes; without a painter it only measures.
class Susun {
public:
    Susun(QPainter *p, const DataKwitansi &d, const std::optional<QImage> &logo, LembarKwitansi lembar,
          const QString &pencetak, const QDateTime &waktuCetak)
        : _p(p)
        , _d(d)
        , _logo(logo)
        , _lembar(lembar)
        , _pencetak(pencetak)
        , _waktu(waktuCetak)
        , _isi(siapkan(d))
        , _lebar(ukuranKwitansi(GayaKwitansi::bca).width() - 2 * tepiKiri)
    {
    }

    // The whole page; its height.
    qreal jalankan()
    {
        _y = tepiAtas;
        kepala();
        _y += 26;
        const QFont fJudul = helvetica(17);
        teksDi(QRectF(tepiKiri, _y, _lebar, tinggiBaris(fJudul)), QStringLiteral("Kwitansi"), fJudul, Qt::AlignHCenter);
        _y += tinggiBaris(fJudul) + 3;
        barisKode();
        _y += 14;

        const QFont f = helvetica(10.5);
        baris(QStringLiteral("Telah Terima Dari"),
              [&](qreal x, qreal y, qreal w) { return paragraf(QStringLiteral("Name: ") + _d.nama(), f, x, y, w); });
        baris(QStringLiteral("Uang Sejumlah"), [&](qreal x, qreal y, qreal w) {
            qreal h = tinggiBaris(f);
            teksDi(QRectF(x, y, w, h), rpKoma(_d.jumlah()), f, Qt::AlignLeft);
            h += 4;
            if (_p)
                _p->fillRect(QRectF(x, y + h, w, 0.5), abuGaris);
            h += 3;
            h += paragraf(terbilang(_d.jumlah()), f, x, y + h, w);
            return h;
        });
        baris(QStringLiteral("Pembayaran Via"),
              [&](qreal x, qreal y, qreal w) { return paragraf(_isi.bayarVia, f, x, y, w); });
        baris(QStringLiteral("Unit"), [&](qreal x, qreal y, qreal w) { return paragraf(_isi.unit, f, x, y, w); });
        baris(
            QStringLiteral("Untuk Pembayaran"), [&](qreal x, qreal y, qreal w) { return tabel(x, y, w); }, false);
        baris(QStringLiteral("Noted"), [&](qreal x, qreal y, qreal w) {
            return paragraf(notedKwitansi(_d.metode(), _d.tanggalTransfer(), _d.tanggal().date()), f, x, y, w);
        });

        _y += 26;
        penutup();
        _y += tepiAtas;

        if (_lembar == LembarKwitansi::konsumen)
            cap();
        return _y;
    }

private:
    void teksDi(const QRectF &kotak, const QString &s, const QFont &f, Qt::Alignment rata,
                const QColor &warna = Qt::black)
    {
        if (_p)
            teksDalam(*_p, kotak, s, f, rata | Qt::AlignTop, warna);
    }

    qreal paragraf(const QString &s, const QFont &f, qreal x, qreal y, qreal w, Qt::Alignment rata = Qt::AlignLeft,
                   const QColor &warna = Qt::black)
    {
        const Paragraf par = susunParagraf(s, f, w);
        if (_p)
            gambarParagraf(*_p, par, f, x, y, w, rata, 0, warna);
        return std::max(par.tinggi, tinggiBaris(f));
    }

    // The logo at the top right, else the project's name in dark blue.
    void kepala()
    {
        if (_logo) {
            if (_p)
                gambarMuat(*_p, QRectF(tepiKiri + _lebar - 170, _y, 170, 58), *_logo);
            _y += 58;
            return;
        }
        _y += paragraf(judulKapital(_d.namaProyek()), helvetica(18, true), tepiKiri, _y, _lebar, Qt::AlignRight,
                       biruJudul);
    }

    // "Code: <number>, Date: <date>", the number bold, centred.
    void barisKode()
    {
        const QFont f = helvetica(11.5), tebal = helvetica(11.5, true);
        const QString a = QStringLiteral("Code: "), c = QStringLiteral(", Date: ") + tglInggris(_d.tanggal().date());
        const qreal wa = lebarTeks(f, a), wb = lebarTeks(tebal, _d.nomor()), wc = lebarTeks(f, c);
        const qreal x = tepiKiri + (_lebar - (wa + wb + wc)) / 2;
        if (_p) {
            teks(*_p, QPointF(x, _y), a, f);
            teks(*_p, QPointF(x + wa, _y), _d.nomor(), tebal);
            teks(*_p, QPointF(x + wa + wb, _y), c, f);
        }
        _y += std::max(tinggiBaris(f), tinggiBaris(tebal));
    }

    // One labelled row, 6 below the previous: the label in a column 108 wide, ": ", then the
    // value over the rest with 3 under it and, when bergaris, a grey rule along its bottom.
    template <typename Nilai> void baris(const QString &label, Nilai nilai, bool bergaris = true)
    {
        _y += 6;
        const QFont f = helvetica(10.5);
        constexpr qreal lebarLabel = 108;
        const qreal hLabel = paragraf(label, f, tepiKiri, _y, lebarLabel, Qt::AlignLeft, abuLabel);
        const QString titik = QStringLiteral(": ");
        const qreal wTitik = lebarTeks(f, titik);
        teksDi(QRectF(tepiKiri + lebarLabel, _y, wTitik, tinggiBaris(f)), titik, f, Qt::AlignLeft);
        const qreal x = tepiKiri + lebarLabel + wTitik, w = _lebar - lebarLabel - wTitik;
        const qreal hNilai = nilai(x, _y, w) + 3;
        if (bergaris && _p)
            _p->fillRect(QRectF(x, _y + hNilai - 0.5, w, 0.5), abuGaris);
        _y += std::max({hLabel, tinggiBaris(f), hNilai});
    }

    // The payment table: head row, the one payment, the total; its height.
    qreal tabel(qreal x, qreal y0, qreal w)
    {
        const QFont f = helvetica(10.5), tebal = helvetica(10.5, true), total = helvetica(11.5, true);
        qreal y = y0;
        {
            constexpr qreal padX = 4, padY = 3, jarak = 2;
            const qreal h = tinggiBaris(f) + 2 * padY;
            qreal xi = x;
            const std::pair<const char *, qreal> sel[] = {
                {"No", 22}, {"Type", 104}, {"DueDate", 90}, {"Paid Amount", 120}};
            for (const auto &[judul, lebar] : sel) {
                if (_p) {
                    _p->fillRect(QRectF(xi, y, lebar, h), abuKepala);
                    teksDalam(*_p, QRectF(xi + padX, y + padY, lebar - 2 * padX, tinggiBaris(f)),
                              QString::fromLatin1(judul), f, Qt::AlignCenter, Qt::white);
                }
                xi += lebar + jarak;
            }
            y += h;
        }
        y += 3;
        {
            // The data row; its cells centred on one another down the row.
            const qreal sisa = std::max<qreal>(0, w - 222);
            const Paragraf jenis = susunParagraf(_d.jenis(), f, 106);
            const qreal h = std::max(tinggiBaris(f), jenis.tinggi);
            const qreal tengah = (h - tinggiBaris(f)) / 2;
            teksDi(QRectF(x, y + tengah, 24, tinggiBaris(f)), QStringLiteral("1"), f, Qt::AlignLeft);
            if (_p)
                gambarParagraf(*_p, jenis, f, x + 24, y + (h - jenis.tinggi) / 2, 106);
            teksDi(QRectF(x + 130, y + tengah, 92, tinggiBaris(f)), _isi.jatuhTempo, f, Qt::AlignLeft);
            teksDi(QRectF(x + 222, y + tengah, sisa, tinggiBaris(f)), rpKoma(_d.jumlah()), f, Qt::AlignLeft, merah);
            y += h;
        }
        y += 4;
        {
            const qreal h = std::max(tinggiBaris(tebal), tinggiBaris(total));
            teksDi(QRectF(x, y + (h - tinggiBaris(tebal)) / 2, 222, tinggiBaris(tebal)),
                   QStringLiteral("TOTAL Paid Amount"), tebal, Qt::AlignLeft);
            teksDi(QRectF(x + 222, y + (h - tinggiBaris(total)) / 2, std::max<qreal>(0, w - 222), tinggiBaris(total)),
                   rpKoma(_d.jumlah()), total, Qt::AlignLeft, merah);
            y += h;
        }
        return y - y0;
    }

    // The closing row: the cashier's signature place at the left, the QR code and the print line
    // at the right, aligned at their bottoms.
    void penutup()
    {
        const QFont fKasir = helvetica(9.5), fCetak = helvetica(8.5);
        constexpr qreal lebarKiri = 150, lebarNama = 120, tebalGaris = 0.8;
        const qreal hKiri = 46 + tinggiBaris(fKasir) + tinggiBaris(fKasir) + 1 + tebalGaris;
        const qreal hKanan = ukuranQr + 14 + tinggiBaris(fCetak);
        const qreal h = std::max(hKiri, hKanan);
        if (_p) {
            qreal y = _y + h - hKiri + 46;
            teksDalam(*_p, QRectF(tepiKiri, y, lebarKiri, tinggiBaris(fKasir)), QStringLiteral("Kasir"), fKasir,
                      Qt::AlignHCenter | Qt::AlignTop);
            y += tinggiBaris(fKasir);
            const qreal kiriNama = tepiKiri + (lebarKiri - lebarNama) / 2;
            teksDalam(*_p, QRectF(kiriNama, y, lebarNama, tinggiBaris(fKasir)), judulKapital(_d.kasir()), fKasir,
                      Qt::AlignHCenter | Qt::AlignTop);
            y += tinggiBaris(fKasir) + 1;
            _p->fillRect(QRectF(kiriNama, y, lebarNama, tebalGaris), Qt::black);

            const qreal kanan = tepiKiri + _lebar;
            y = _y + h - hKanan;
            // One fill of all the runs: a PDF writes each as a plain rectangle.
            const QList<QRectF> &qr = kotakQrTerakhir(_isi.qr);
            _p->save();
            _p->translate(kanan - ukuranQr, y);
            _p->setPen(Qt::NoPen);
            _p->setBrush(Qt::black);
            _p->drawRects(qr.constData(), int(qr.size()));
            _p->restore();
            y += ukuranQr + 14;
            const QString waktu = _jamCetak(_waktu);
            const QString oleh =
                _pencetak.isEmpty() ? QString(QStringLiteral("Print on ") + waktu)
                                    : QString(QStringLiteral("Print by ") + _pencetak + QStringLiteral(" on ") + waktu);
            teksDalam(*_p, QRectF(tepiKiri, y, _lebar, tinggiBaris(fCetak)),
                      oleh + QStringLiteral("  \u00B7  Lembar ") + labelLembar(_lembar), fCetak,
                      Qt::AlignRight | Qt::AlignTop);
        }
        _y += h;
    }

    // The "ORIGINAL" stamp of the customer's copy, over the column.
    void cap()
    {
        if (!_p)
            return;
        QFont f = helvetica(26, true);
        f.setLetterSpacing(QFont::AbsoluteSpacing, 3);
        const QString kata = QStringLiteral("ORIGINAL");
        const QSizeF dalam(lebarTeks(f, kata) + 2 * 12, tinggiBaris(f) + 2 * 3);
        const QRectF luar(292, 118, dalam.width() + 2 * 2.5, dalam.height() + 2 * 2.5);
        _p->save();
        _p->setOpacity(0.45);
        _p->translate(luar.center());
        _p->rotate(20);
        const QRectF l(-luar.width() / 2, -luar.height() / 2, luar.width(), luar.height());
        const QRectF d = l.adjusted(2.5, 2.5, -2.5, -2.5);
        _p->setBrush(Qt::NoBrush);
        _p->setPen(QPen(biruCap, 2.2));
        _p->drawRoundedRect(l.adjusted(1.1, 1.1, -1.1, -1.1), 7 - 1.1, 7 - 1.1);
        _p->setPen(QPen(biruCap, 0.9));
        _p->drawRoundedRect(d.adjusted(0.45, 0.45, -0.45, -0.45), 5 - 0.45, 5 - 0.45);
        teks(*_p, QPointF(d.left() + 12, d.top() + 3), kata, f, biruCap);
        _p->restore();
    }

    QPainter *_p;
    const DataKwitansi &_d;
    const std::optional<QImage> &_logo;
    LembarKwitansi _lembar;
    const QString &_pencetak;
    const QDateTime &_waktu;
    Isi _isi;
    qreal _lebar;
    qreal _y = 0;
};

} // namespace

void halamanBca(QPainter &p, const DataKwitansi &data, const std::optional<QImage> &logo, LembarKwitansi lembar,
                const QString &pencetak, const QDateTime &waktuCetak, const QRectF &kotak)
{
    p.save();
    p.translate(kotak.topLeft());
    p.setClipRect(QRectF(QPointF(0, 0), kotak.size()), Qt::IntersectClip);
    // A receipt whose rows wrap to more than its area (a long name, purpose or bank line) is
    // shrunk as a whole to the area's height, centred across it, so that the clip never takes
    // the signature place, the QR code or the print line.
    const qreal tinggi = Susun(nullptr, data, logo, lembar, pencetak, waktuCetak).jalankan();
    if (tinggi > kotak.height() && kotak.height() > 0) {
        const qreal skala = kotak.height() / tinggi;
        p.translate(kotak.width() * (1 - skala) / 2, 0);
        p.scale(skala, skala);
    }
    Susun(&p, data, logo, lembar, pencetak, waktuCetak).jalankan();
    p.restore();
}

} // namespace lotwise::kwitansi
