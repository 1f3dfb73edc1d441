#pragma once

// The home card of the staff follow-up report: the caption "LAPORAN TIM HARI INI", how many of
// today's duties are followed up ("<f> dari <t> ditindaklanjuti") with a progress bar and a
// reload button, the failure of the last load, one line per section and the button "Buka Laporan
// Tim". It shows the sections its page gives it and makes no request: the page starts the load,
// tells the card when it runs, ends or fails, and answers the two signals. The counts follow the
// follow-up notes by themselves (the card redraws on every change of TindakLanjutStore::revisi).
//
//   auto *kartu = new KartuLaporanTim(this);
//   connect(kartu, &KartuLaporanTim::buka, this, [this] { bukaLaporanTim(); });
//   connect(kartu, &KartuLaporanTim::muatUlang, this, [this] { muatUlangBeranda(); });
//   kartu->mulaiMuat();                // the home data are being loaded
//   kartu->setBagian(bagian);          // ... the report arrived
//   kartu->setGagal(e.message);        // ... or it failed

#include <QList>
#include <QPair>
#include <QProperty>
#include <QString>
#include <QWidget>

#include <optional>

#include "services/laporan_tim.h"

class QVBoxLayout;

namespace lotwise {

class BilahProgres;
class IkonBulat;
class IndikatorPutar;
class TeksTema;
class Tombol;

// What the card knows of the report load: whether one runs, the sections of the last finished
// load (none before the first and after a failure) and the failure's text.
struct KeadaanLaporanTim {
    bool memuat = true;
    std::optional<QList<BagianLaporan>> bagian;
    std::optional<QString> galat;
};

class KartuLaporanTim : public QWidget {
    Q_OBJECT

public:
    explicit KartuLaporanTim(QWidget *parent = nullptr);
    ~KartuLaporanTim() override;

    // ---- what the page tells the card
    void setKeadaan(KeadaanLaporanTim keadaan);
    // A load runs (the sections of the last one stay shown meanwhile).
    void mulaiMuat();
    // The load finished with these sections.
    void setBagian(QList<BagianLaporan> bagian);
    // The load failed with this text.
    void setGagal(const QString &galat);
    const KeadaanLaporanTim &keadaan() const { return _keadaan; }

    // ---- what it shows (tests read it)
    // (followed up, total) of the known sections, now.
    QPair<int, int> hitung() const;
    // The main line: "Memuat laporan…", "<f> dari <t> ditindaklanjuti" or "Tidak ada yang perlu
    // ditindaklanjuti".
    QString teksUtama() const;
    // The failure line ("Gagal memuat laporan: <text>"), or "" when none is shown.
    QString teksGalat() const;
    // One text per section line: "<judul>\n<divisi>\n<count>" ("–" for a section without duties).
    QStringList teksBaris() const;
    // The icon of each section line (its own, or "check_circle" when nothing is open).
    QStringList ikonBaris() const;
    BilahProgres *bilah() const { return _bilah; }
    IkonBulat *tombolMuatUlang() const { return _muatUlang; }
    IndikatorPutar *putar() const { return _putar; }
    Tombol *tombolBuka() const { return _buka; }

    // The picture of a section icon (a Material icon name).
    static QString namaIkon(IkonBagian ikon);

Q_SIGNALS:
    // "Buka Laporan Tim" was pressed.
    void buka();
    // The reload button was pressed (not offered while a load runs).
    void muatUlang();

private:
    void _gambar();

    KeadaanLaporanTim _keadaan;
    TeksTema *_utama = nullptr;
    IkonBulat *_muatUlang = nullptr;
    IndikatorPutar *_putar = nullptr;
    BilahProgres *_bilah = nullptr;
    TeksTema *_galat = nullptr;
    QWidget *_daftar = nullptr;
    QVBoxLayout *_tataDaftar = nullptr;
    Tombol *_buka = nullptr;
    QStringList _teksBaris;
    QStringList _ikonBaris;
    QPropertyNotifier _pantauCatatan;
};

} // namespace lotwise
