#pragma once

// The views that draw bookings in the booking list and its detail drawer: the columns of the
// list (Kolom), the wide table header with its sortable headings (BarisJudulTabel), the pinned
// strip that holds the header (HeaderTabel), one booking as a table row or, in narrow windows,
// as a card (BarisBooking), the placeholder row of a running load (BarisMemuat), the empty and
// failure panels and the status colour. They keep nothing beyond what they are given and never
// talk to a server.

#include <QColor>
#include <QList>
#include <QString>
#include <QVariantAnimation>
#include <QWidget>

#include <functional>

#include "models/booking.h"
#include "utils/warna.h"
#include "widgets/kontrol.h"
#include "widgets/motion.h"

namespace lotwise {

class PesanKosong;
class Pill;

namespace booking {

// The colour of a status as Kavera writes it (warnaHexStatus of utils/warna).
inline QColor warnaHex(const QString &teks, const QColor &cadangan)
{
    return warnaHexStatus(teks, cadangan);
}

// The failure panel of the booking views: "Gagal memuat data booking", the message and
// "Coba lagi".
PesanKosong *kosongGagal(const QString &pesan, std::function<void()> cobaLagi, QWidget *parent = nullptr);
// The panel of a list without bookings: "Tidak ada booking".
PesanKosong *kosongTanpaData(QWidget *parent = nullptr);
// The panel of a list whose bookings all fail the filters: "Tidak ada yang cocok".
PesanKosong *kosongTakCocok(QWidget *parent = nullptr);

// The columns of the booking table in their order. The first is headed "NO. BOOKING" (its cell
// shows the number over the date) and sorts by the booking date.
enum class Kolom { tanggal, konsumen, unit, marketing, caraBayar, total, status };

const QList<Kolom> &semuaKolom();
// The width weight shared by the header, the rows and the loading rows.
int bobot(Kolom k);
// "NO. BOOKING", "KONSUMEN", ...: the heading of a wide window.
QString judulLebar(Kolom k);
// "Tanggal", "Konsumen", ...: the label of the narrow sort menu.
QString labelSempit(Kolom k);
// The rectangles of the columns across `dalam`, by weight.
QList<QRectF> tataKolom(const QRectF &dalam);

// The wide table header: one heading per column on the surface, top corners rounded, a
// hairline along its bottom. The sort column shows its heading in the accent and an arrow
// (down while descending, turned half a turn while ascending, the turn animated); the others a
// faint unfold mark. A tap on a heading reports its column.
class BarisJudulTabel : public QWidget {
    Q_OBJECT

public:
    BarisJudulTabel(Kolom kolom, bool turun, std::function<void(Kolom)> onKlik, QWidget *parent = nullptr);

    Kolom kolom() const { return _kolom; }
    bool turun() const { return _turun; }
    // Shows another sort state; a change of direction on the same column turns its arrow.
    void setUrut(Kolom kolom, bool turun);
    // The turn of the arrow now: 0 pointing down, 1 pointing up.
    qreal putaran() const { return _putar.nilai(); }
    // The heading's rectangle.
    QRectF rectSel(Kolom k) const;
    // As a tap on the heading does.
    void klik(Kolom k);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *) override;
    void mouseMoveEvent(QMouseEvent *e) override;
    void leaveEvent(QEvent *e) override;
    void mousePressEvent(QMouseEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;

private:
    int _kolomDi(const QPointF &p) const;

    Kolom _kolom;
    bool _turun;
    std::function<void(Kolom)> _onKlik;
    NilaiBergerak _putar;
    int _hover = -1;
    int _tekan = -1;
};

// The strip that holds the table header, the given side margin left and right, on a
// transparent background, exactly `tinggi` high. The page keeps it pinned at the top of its
// scroll view once the content above it has scrolled away.
class HeaderTabel : public QWidget {
    Q_OBJECT

public:
    HeaderTabel(QWidget *isi, int tepi, int tinggi, QWidget *parent = nullptr);

    QWidget *isi() const { return _isi; }
    void setIsi(QWidget *isi);
    int tepi() const { return _tepi; }
    void setTepi(int tepi);
    int tinggi() const { return _tinggi; }
    void setTinggi(int tinggi);

    // 14 × the text scale + 30.
    static int tinggiUntuk(qreal skala);

protected:
    void resizeEvent(QResizeEvent *e) override;

private:
    void _tata();

    QWidget *_isi;
    int _tepi;
    int _tinggi;
};

// One booking: a table row in wide windows, a card in narrow ones (decided by the window's
// width). Rows of one list form one card with the header: every row but the last has a hairline
// along its bottom, the last has rounded bottom corners. Hovering tints it; a tap reports it.
class BarisBooking : public KontrolKlik {
    Q_OBJECT

public:
    BarisBooking(BookingRingkas baris, bool terakhir, std::function<void()> onTap, QWidget *parent = nullptr);

    const BookingRingkas &baris() const { return _baris; }
    bool terakhir() const { return _terakhir; }
    bool sempit() const { return _sempit; }
    // The status colour: the row's colour text, else the tertiary text colour.
    QColor warnaStatus() const;
    Pill *pill() const { return _pill; }

    // The two lines of a wide cell (the lower one empty when there is none).
    struct Sel {
        QString atas;
        QString bawah;
    };
    Sel sel(Kolom k) const;
    // The card's lines: number, customer, unit line (with the date when there is one), total.
    QStringList teksKartu() const;

    QSize sizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int w) const override;

protected:
    void diklik() override;
    void paintEvent(QPaintEvent *) override;
    void resizeEvent(QResizeEvent *e) override;
    void showEvent(QShowEvent *e) override;

private:
    void _ikutiSempit();
    void _tataPill();

    BookingRingkas _baris;
    bool _terakhir;
    std::function<void()> _onTap;
    bool _sempit = false;
    Pill *_pill;
};

// The placeholder row shown while a load runs: bars in the muted fill whose opacity pulses
// between 0.45 and 1 (900 ms each way). Wide: one bar per column; narrow: three bars stacked.
class BarisMemuat : public QWidget {
    Q_OBJECT

public:
    explicit BarisMemuat(QWidget *parent = nullptr);

    qreal opasitas() const { return _opasitas; }
    bool berdenyut() const { return _denyut.state() == QAbstractAnimation::Running; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *) override;
    void showEvent(QShowEvent *e) override;
    void hideEvent(QHideEvent *e) override;

private:
    QVariantAnimation _denyut;
    qreal _opasitas = 1;
};

} // namespace booking
} // namespace lotwise
