#pragma once

// The cards of the home page that show the day's data: the main card of the active role (with
// today's progress and the role switch), the recent sales and the IT demo card. They show what
// the page gives them and call back; they make no request of their own.

#include <QColor>
#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <array>
#include <functional>
#include <optional>
#include <utility>

#include "models/beranda.h"
#include "services/isi_beranda.h"
#include "services/peran.h"
#include "widgets/kontrol.h"
#include "widgets/motion.h"

class QBoxLayout;

namespace lotwise {

class AngkaAnimasi;
class BilahProgres;
class IndikatorPutar;
class Kartu;
class TeksTema;
class Tombol;

// The role chip at the top of the main card: the role's icon and the card's title; with two
// roles or more it carries an arrow and opens the role switch (tooltip "Pindah peran").
class ChipPeran : public KontrolKlik {
    Q_OBJECT

public:
    explicit ChipPeran(QWidget *parent = nullptr);
    void atur(const QString &ikon, const QString &judul, const QList<Peran> &semua);
    void setPilih(std::function<void(Peran)> pilih) { _pilih = std::move(pilih); }
    const QString &judul() const { return _judul; }
    bool adaPanah() const { return _semua.size() > 1; }
    void bukaMenu();

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void diklik() override { bukaMenu(); }
    bool bolehTekan() const override { return adaPanah(); }
    void paintEvent(QPaintEvent *) override;

private:
    QString _ikon;
    QString _judul;
    QList<Peran> _semua;
    std::function<void(Peran)> _pilih;
};

// The main card of the active role: a gradient of the role's colour, the role chip and today's
// date, the big number with its caption, the detail line, today's progress and the role's
// button. The colour moves to a new one over 420 ms.
class KartuUtama : public QWidget {
    Q_OBJECT

public:
    KartuUtama(bool sempit, QWidget *parent = nullptr);

    // The three colours of the gradient (top left, middle, bottom right) of a role colour; in
    // the dark theme the colour is first taken at lightness 0.45.
    static std::array<QColor, 3> gradasi(const QColor &warna, bool gelap);

    // `progres` none: no progress row (no task card, or the manager).
    void atur(const QColor &warna, const QString &ikonPeran, const isi_beranda::IsiUtama &isi,
              std::optional<std::pair<int, int>> progres, const QList<Peran> &semua, const QDate &hariIni);
    void setPindahPeran(std::function<void(Peran)> pindah);
    void setAksi(std::function<void()> aksi) { _aksi = std::move(aksi); }

    ChipPeran *chip() const { return _chip; }
    AngkaAnimasi *angka() const { return _angka; }
    TeksTema *keterangan() const { return _keterangan; }
    TeksTema *rincian() const { return _rincian; }
    TeksTema *tanggal() const { return _tanggal; }
    QWidget *blokProgres() const { return _blokProgres; }
    TeksTema *teksProgres() const { return _teksProgres; }
    BilahProgres *bilah() const { return _bilah; }
    Tombol *tombol() const { return _tombol; }
    QColor warna() const { return _warna; }
    // The card's own rectangle (the widget without the room for its shadow).
    QRectF rectKartu() const;

protected:
    void paintEvent(QPaintEvent *) override;
    void changeEvent(QEvent *e) override;

private:
    void _warnai();

    bool _sempit;
    QColor _warna;
    QColor _warnaLama;
    NilaiBergerak _ganti;
    ChipPeran *_chip = nullptr;
    TeksTema *_tanggal = nullptr;
    AngkaAnimasi *_angka = nullptr;
    TeksTema *_keterangan = nullptr;
    TeksTema *_rincian = nullptr;
    QWidget *_blokProgres = nullptr;
    TeksTema *_teksProgres = nullptr;
    BilahProgres *_bilah = nullptr;
    Tombol *_tombol = nullptr;
    QWidget *_kanan = nullptr;
    QBoxLayout *_wadahTombol = nullptr;
    QString _labelTombol;
    std::function<void()> _aksi;
};

// One recent booking: a round badge (cancelled, fee received, fee waiting), the customer and the
// unit with the booking date, and at the right the booking-fee amount and its state.
class BarisAktivitas : public QWidget {
    Q_OBJECT

public:
    BarisAktivitas(BookingRingkas booking, bool sempit, QWidget *parent = nullptr);
    const BookingRingkas &booking() const { return _b; }
    isi_beranda::KeadaanBf keadaan() const { return isi_beranda::keadaanBf(_b); }
    QString teksNominal() const { return isi_beranda::teksNominalBf(_b); }
    QString teksKeadaan() const { return isi_beranda::teksKeadaanBf(keadaan()); }
    bool coret() const { return keadaan() == isi_beranda::KeadaanBf::batal; }
    QString teksBawah() const; // the unit block and the booking date, joined by " · "
    QColor warnaLencana() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *) override;

private:
    BookingRingkas _b;
    bool _sempit;
};

// "Penjualan terbaru": the six newest bookings of the project, "Lihat semua" opening the list.
class KartuAktivitas : public QWidget {
    Q_OBJECT

public:
    KartuAktivitas(bool sempit, std::function<void()> lihatSemua, QWidget *parent = nullptr);
    // `ringkasan` null while missing; `memuat`: the summary is still loading.
    void atur(const RingkasanBeranda *ringkasan, bool memuat);
    QList<BarisAktivitas *> baris() const;
    bool memuat() const;
    bool kosong() const;

private:
    bool _sempit;
    QWidget *_isi = nullptr;
    QBoxLayout *_tataIsi = nullptr;
    QString _tandaTerakhir;
};

// The IT demo card: one button per role (kasir, admKpr) that opens its session in demo mode.
class KartuDemo : public QWidget {
    Q_OBJECT

public:
    KartuDemo(std::function<void(Peran)> demo, std::function<void()> tutup, QWidget *parent = nullptr);
    // `disiapkan`: the role whose demo is being prepared; `aktif`: the buttons take presses.
    void atur(std::optional<Peran> disiapkan, bool aktif);
    Tombol *tombol(Peran p) const;

private:
    Tombol *_kasir = nullptr;
    Tombol *_kpr = nullptr;
};

} // namespace lotwise
