#pragma once

// The drawing blocks shared by the pages of the order letter (services/spr.cpp). Private to
// the letter's files.

#include <QColor>
#include <QFont>
#include <QImage>
#include <QList>
#include <QPainter>
#include <QPair>
#include <QRectF>
#include <QString>

#include <optional>

#include "services/spr_data.h"

namespace lotwise::spr {

// A4 in points, and the area inside the margins (34 pt left and right, 30 pt top and bottom)
// that every page draws in; the painter's origin is the top-left corner of that area.
inline constexpr qreal lebarIsi = 595.28 - 2 * 34;
inline constexpr qreal tinggiIsi = 841.89 - 2 * 30;

// Text with bold stretches: "**" opens and closes a bold part.
struct Paragraf {
    QString teks;
    QList<QPair<int, int>> tebal; // start and length of each bold part
    static Paragraf dari(const QString &bertanda);
};

// Draws with Inter on one page, or only measures: every block returns the height it takes and
// draws nothing while ukur is on.
class Kanvas {
public:
    Kanvas(QPainter &p, QString keluarga)
        : _p(p)
        , _keluarga(std::move(keluarga))
    {
    }

    bool ukur = false;

    QFont font(qreal pt, bool tebal = false) const;
    qreal tinggi(const QFont &f) const; // one line of this font
    qreal lebar(const QFont &f, const QString &teks) const;

    // One line in a box, aligned in it; not wrapped.
    void teks(const QRectF &kotak, const QString &teks, const QFont &f, Qt::Alignment rata,
              const QColor &warna = Qt::black);
    // One line at the left of the box, scaled down (never up) to fit its width.
    void teksMuat(const QRectF &kotak, const QString &teks, const QFont &f);
    // A wrapped paragraph `lebar` wide at (x, y); its height. With kotakAkhir a tick box
    // follows the last word.
    qreal paragraf(qreal x, qreal y, qreal lebar, const Paragraf &isi, const QFont &f,
                   Qt::Alignment rata = Qt::AlignLeft, qreal spasi = 0, bool kotakAkhir = false,
                   const QColor &warna = Qt::black);
    void garisH(qreal x1, qreal x2, qreal y, qreal tebal);
    void garisV(qreal x, qreal y1, qreal y2, qreal tebal);
    void bingkai(const QRectF &kotak, qreal tebal);
    void isiKotak(const QRectF &kotak, const QColor &warna);
    void gambar(const QRectF &kotak, const QImage &gambar);

    QPainter &painter() { return _p; }

private:
    QPainter &_p;
    QString _keluarga;
};

// One cell of a table.
struct SelTabel {
    QString teks;
    Qt::Alignment rata = Qt::AlignLeft;
    bool tebal = false;
};
// A table with rules of `garis` around it and between all cells, cells padded 4 pt left and
// right and 2.5 pt above and below, text of `pt` points; the first row on grey when kepalaAbu.
// Its height.
qreal tabel(Kanvas &k, qreal x, qreal y, const QList<qreal> &lebar, const QList<QList<SelTabel>> &baris, qreal garis,
            qreal pt, bool kepalaAbu);

// The schedule table: heading, one row per schedule row, the TOTAL row; its height.
qreal tabelJadwal(Kanvas &k, qreal x, qreal y, qreal lebar, const QList<BarisJadwalSpr> &baris);

// One cell of a signature row: title and the name written under the signing space.
struct SelTtd {
    QString judul;
    QString nama;
};
// The signature row in `kotak` (its height is the signing space plus the 18 pt title band).
void tandaTangan(Kanvas &k, const QRectF &kotak, const QList<SelTtd> &sel, bool kurung = true,
                 const QList<int> &lebar = {});

// The logo box: the picture fitted in it, or the project's name in indigo.
void logo(Kanvas &k, const QRectF &kotak, const DataSpr &data, const std::optional<QImage> &gambar);

// The pages.
void halaman1(Kanvas &k, const DataSpr &data, const std::optional<QImage> &gambar);
void halaman2(Kanvas &k, const DataSpr &data, const std::optional<QImage> &gambar);
void halaman2Kwl(Kanvas &k, const DataSpr &data, const std::optional<QImage> &gambar);
// Page 3 of the KWL template, for a unit with a ROW fee.
void halaman3Row(Kanvas &k, const DataSpr &data, qint64 biaya);

// The unit as the ROW statement names it: building and land area ("36/72") when both are given
// and the building area is not 0, else the unit type.
QString tipeLuas(const DataSpr &data);
// The fee as the statement writes it: "Rp. 12.500.000" (no decimals).
QString biayaRowTeks(qint64 biaya);

} // namespace lotwise::spr
