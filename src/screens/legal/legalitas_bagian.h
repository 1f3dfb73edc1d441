#pragma once

// The parts of the legal papers page: the summary tile (UbinLegal), the paper cell of the grid
// (SelDokumen) and the floating selection bar (BilahPilihan).

#include <QString>
#include <QVariantAnimation>
#include <QWidget>

#include <functional>
#include <optional>

#include "models/legalitas.h"
#include "theme.h"
#include "widgets/kontrol.h"

class QGraphicsOpacityEffect;

namespace lotwise {

class AngkaAnimasi;
class TeksTema;

namespace legal {

// A summary tile: the icon in the tile's colour, the label (up to 2 lines, 4 narrow) and the
// count counting to each new value. The tile of the active filter has a 2-pixel border and a
// check icon at its end (animated over 180 ms). The strong tile is filled with the accent.
class UbinLegal : public KontrolKlik {
    Q_OBJECT

public:
    UbinLegal(const QString &ikon, WarnaTema warna, bool kuat, bool sempit, std::function<void()> onTap,
              QWidget *parent = nullptr);

    void setLabel(const QString &label);
    QString label() const;
    void setNilai(qint64 nilai);
    qint64 nilai() const;
    void setAktif(bool aktif);
    bool aktif() const { return _aktif; }
    void klik();

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int w) const override;

protected:
    void diklik() override { klik(); }
    void paintEvent(QPaintEvent *) override;

private:
    QString _ikon;
    WarnaTema _warna;
    bool _kuat;
    bool _sempit;
    bool _aktif = false;
    std::function<void()> _onTap;
    TeksTema *_label;
    AngkaAnimasi *_angka;
    QVariantAnimation _garis;
};

// One paper of the grid: "–" without a row; the pill "Isi" for a paper not yet there; for one
// in process or available an icon and two lines (the number or the state; the date filed or
// finished). `sorot` when its column is the selected type.
class SelDokumen : public QWidget {
    Q_OBJECT

public:
    SelDokumen(std::optional<BerkasUnit> berkas, bool sorot, QWidget *parent = nullptr);

    // The first and second line as shown ("–", "Isi", the number or state; the date line).
    QString baris1() const;
    QString baris2() const;
    // The second line as drawn at the current width: cut with an ellipsis only when it does
    // not fit.
    QString baris2Tampil() const;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *) override;

private:
    std::optional<BerkasUnit> _b;
    bool _sorot;
};

// The tooltip of a paper cell: the type's label, " · klik untuk ", then "mengisi" for a paper
// neither available nor in process and without a number, else "mengubah".
QString tooltipDokumen(const JenisDokumen &jenis, const BerkasUnit &berkas);

// The bar that floats over the bottom of the page while units are selected: "<n> unit dipilih",
// "Batal Pilih" and "Ubah Dokumen <n> Unit" (on its own line when narrow). It slides in from 40%
// of its height below and fades in over 300 ms, and leaves the same way.
class BilahPilihan : public QWidget {
    Q_OBJECT

public:
    BilahPilihan(std::function<void()> onBatal, std::function<void(QWidget *)> onUbah, QWidget *parent = nullptr);

    void setJumlah(int n);
    int jumlah() const { return _n; }
    // Shows or hides the bar (animated).
    void setTampil(bool tampil);
    bool tampil() const { return _tampil; }
    void setSempit(bool sempit);
    // Places the bar in its parent: `tepi` from the sides, 20 above the bottom.
    void tempatkan(int tepi);
    Tombol *tombolBatal() const { return _batal; }
    Tombol *tombolUbah() const { return _ubah; }
    TeksTema *teks() const { return _teks; }
    int tinggiBilah() const;

protected:
    void paintEvent(QPaintEvent *) override;

private:
    void _tata();

    int _n = 0;
    bool _tampil = false;
    bool _sempit = false;
    int _tepi = 16;
    TeksTema *_teks;
    Tombol *_batal;
    Tombol *_ubah;
    QVariantAnimation _gerak;
    QGraphicsOpacityEffect *_efek;
};

} // namespace legal

} // namespace lotwise
