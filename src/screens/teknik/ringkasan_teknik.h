#pragma once

// The summaries of the construction page over the units its filters select: on a wide window
// two rows of number tiles (construction status with the average progress; facility state), on
// a narrow one a progress card with status pills and a facility card with four columns; and the
// collapsible recap of the average percent of every work item. The tiles, pills and columns set
// the page's status and facility filters. Nothing here holds state: the page rebuilds them.

#include <QList>
#include <QString>
#include <QVariantAnimation>
#include <QWidget>

#include <functional>

#include "models/saring_bangun.h"
#include "models/teknik.h"
#include "models/teknik_ringkas.h"
#include "theme.h"
#include "widgets/kontrol.h"
#include "widgets/laporan_parts.h"

namespace lotwise {

class TabelLaporan;
class TeksTema;

namespace teknik {

// What the summaries are built from, all owned by the page.
struct Masukan {
    HimpunanTeknik set; // the page's sets and the tiles' counts
    SaringBangun saring = SaringBangun::semua;
    SaringFasilitas saringFasilitas = SaringFasilitas::semua;
    bool rekapBuka = false;
    std::function<void(SaringBangun)> setSaring;
    std::function<void(SaringFasilitas)> setSaringFasilitas;
    std::function<void()> muatFasilitas; // loads the project's facility state again
    std::function<void(bool)> setRekapBuka;
};

// The wide summary: the status tiles, 12 px, then the facility tiles (or the loading or
// failure line).
QWidget *ringkasanLebar(const Masukan &m);
// The status tiles alone ("ringkasan.status").
QWidget *ringkasanStatus(const Masukan &m);
// The facility tiles, or the loading or failure line ("ringkasan.fasilitas").
QWidget *ringkasanFasilitas(const Masukan &m);
// The two narrow cards.
QWidget *ringkasanHp(const Masukan &m);
// The recap card, guide anchor "teknik.rekap".
QWidget *rekapPekerjaan(const Masukan &m);

// The cells of the recap table for these rows.
QList<QList<SelTabel>> selRekap(const QList<RekapPekerjaan> &rekap);

// The narrow progress card: gradient from the accent towards violet, the average in a large
// figure, a bar, and a scrolling row of status pills.
class KartuProgresHp : public QWidget {
    Q_OBJECT

public:
    explicit KartuProgresHp(const Masukan &m, QWidget *parent = nullptr);
    const QString &teksRata() const { return _teksRata; }
    const QString &teksJumlah() const { return _teksJumlah; }

protected:
    void paintEvent(QPaintEvent *) override;

private:
    double _rata;
    QString _teksRata;
    QString _teksJumlah;
};

// One column of the narrow facility card.
class KolomFasilitasHp : public KontrolKlik {
    Q_OBJECT

public:
    KolomFasilitasHp(JenisFasilitas jenis, std::optional<HitungFasilitas> hitung, bool tandai,
                     std::function<void()> onTap, QWidget *parent = nullptr);
    QString teksNilai() const;
    bool ditandai() const { return _tandai; }
    // The column's colour: success when done equals a non-zero total, else the accent text.
    QColor warna(const Tok &t = Tok::aktif()) const;
    void klik();

    QSize sizeHint() const override { return {72, 118}; }

protected:
    void diklik() override { klik(); }
    bool bolehTekan() const override { return static_cast<bool>(_onTap); }
    void paintEvent(QPaintEvent *) override;

private:
    JenisFasilitas _jenis;
    std::optional<HitungFasilitas> _hitung;
    bool _tandai;
    std::function<void()> _onTap;
};

// The recap card: a tappable header and the table, which grows and shrinks over 300 ms.
class KartuRekap : public QWidget {
    Q_OBJECT

public:
    KartuRekap(const Masukan &m, QWidget *parent = nullptr);
    bool buka() const { return _buka; }
    void setBuka(bool buka);
    TabelLaporan *tabel() const { return _tabel; }
    TeksTema *keterangan() const { return _ket; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int w) const override;

protected:
    void mouseReleaseEvent(QMouseEvent *e) override;
    void paintEvent(QPaintEvent *) override;
    void resizeEvent(QResizeEvent *e) override;

private:
    int _tinggiKepala(int lebar) const;
    int _tinggiTabel(int lebar) const;
    void _tata();

    bool _buka;
    std::function<void(bool)> _onBuka;
    TeksTema *_judul;
    TeksTema *_ket;
    TabelLaporan *_tabel;
    QVariantAnimation _anim; // 0 closed, 1 open
    qreal _t;
};

} // namespace teknik

} // namespace lotwise
