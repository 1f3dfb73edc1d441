#pragma once

// The settings dialog ("Pengaturan"): theme mode, accent, background, start with Windows,
// display and text size, and font. Every choice is applied and stored at once through
// AppSettings; the dialog only closes. It keeps no state of its own: it reads the settings
// whenever they notify.

#include <QList>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <QVariantAnimation>
#include <QWidget>

#include <QCoroTask>

#include <functional>
#include <optional>

#include "shell/latar.h"
#include "widgets/kontrol.h"
#include "widgets/motion.h"
#include "widgets/pilih_segmen.h"
#include "widgets/saklar.h"

class QScrollArea;
class QVBoxLayout;

namespace lotwise {

class AppSettings;
class DialogMotion;

// Opens the settings dialog over the window of `konteks` (a tap outside closes it); completes
// when it closes.
QCoro::Task<void> showSettings(QWidget *konteks, AppSettings &settings);

namespace pengaturan {

// One round accent swatch: its colour, a ring and a check mark while it is the current one.
class SwatchAksen : public KontrolKlik {
    Q_OBJECT

public:
    SwatchAksen(int indeks, std::function<bool()> aktif, std::function<void()> pilih, QWidget *parent = nullptr);
    int indeks() const { return _indeks; }
    bool aktif() const { return _aktif && _aktif(); }
    // Follows the settings (the ring animates).
    void segarkan();
    QSize sizeHint() const override { return {34, 34}; }

protected:
    void diklik() override;
    void paintEvent(QPaintEvent *) override;

private:
    int _indeks;
    std::function<bool()> _aktif;
    std::function<void()> _pilih;
    NilaiBergerak _gerak;
};

// A tile of the background chooser: a preview above its label. Theme tiles preview their
// theme; the photo tile previews the photo (or an add-photo sign while there is none).
class UbinLatar : public KontrolKlik {
    Q_OBJECT

public:
    // `indeks` 0..6 for a theme, kLatarFoto for the photo tile.
    UbinLatar(int indeks, const AppSettings &settings, std::function<void()> pilih, QWidget *parent = nullptr);
    int indeks() const { return _indeks; }
    QString label() const;
    bool aktif() const;
    void segarkan();
    QSize sizeHint() const override;
    // The photo tile's preview as decoded so far (null before it is ready).
    const QImage &pratinjau() const { return _pratinjau; }

protected:
    void diklik() override;
    void paintEvent(QPaintEvent *) override;

private:
    QCoro::Task<void> _muatPratinjau(QString path);

    int _indeks;
    QPointer<const AppSettings> _settings;
    std::function<void()> _pilih;
    QString _pathPratinjau;
    QImage _pratinjau;
    NilaiBergerak _gerak;
};

// One row of the font list: the font's label in that font over its description, with a
// check mark at the end while it is the current font.
class BarisFont : public KontrolKlik {
    Q_OBJECT

public:
    BarisFont(int indeks, std::function<bool()> aktif, std::function<void()> pilih, QWidget *parent = nullptr);
    int indeks() const { return _indeks; }
    bool aktif() const { return _aktif && _aktif(); }
    QSize sizeHint() const override;

protected:
    void diklik() override;
    void paintEvent(QPaintEvent *) override;

private:
    QFont _fontLabel() const;

    int _indeks;
    std::function<bool()> _aktif;
    std::function<void()> _pilih;
};

} // namespace pengaturan

// The content of the settings dialog (its surface included).
class SettingsSheet : public QWidget {
    Q_OBJECT

public:
    // `tutup` closes the dialog ("Selesai" and the close button).
    SettingsSheet(AppSettings &settings, std::function<void()> tutup, QWidget *parent = nullptr);

    // How the photo is picked: given the dialog, the chosen file's path, or none when the user
    // cancelled. Unset: the native file-open dialog for "Gambar" (jpg, jpeg, png, webp, bmp).
    using PilihBerkas = std::function<std::optional<QString>(QWidget *induk)>;
    static PilihBerkas &pilihBerkas();

    AppSettings &settings() const { return _settings; }
    // The window is narrow (below 720 logical pixels).
    bool sempit() const;

    // Starts choosing a photo (the "Pilih foto" / "Ganti foto" button).
    void pilihFoto();
    // The short message now shown at the foot of the dialog (empty when none).
    QString pesan() const;

    PilihSegmen *pilihMode() const { return _mode; }
    PilihSegmen *pilihSkala() const { return _skala; }
    PilihSegmen *pilihSkalaPonsel() const { return _skalaPonsel; }
    QWidget *grupSkalaPonsel() const { return _grupSkalaPonsel; }
    TeksTema *labelAksen() const { return _labelAksen; }
    QList<pengaturan::SwatchAksen *> swatch() const { return _swatch; }
    QList<pengaturan::UbinLatar *> ubin() const { return _ubin; }
    Saklar *saklarMulai() const { return _saklar; }
    QList<pengaturan::BarisFont *> barisFont() const { return _font; }
    Tombol *tombolFoto() const { return _tombolFoto; }
    Tombol *tombolHapusFoto() const { return _tombolHapus; }
    Tombol *tombolReset() const { return _tombolReset; }
    Tombol *tombolSelesai() const { return _tombolSelesai; }
    IkonBulat *tombolTutup() const { return _tombolTutup; }

    QSize sizeHint() const override;

protected:
    bool eventFilter(QObject *obj, QEvent *e) override;
    void showEvent(QShowEvent *e) override;
    void paintEvent(QPaintEvent *) override;

private:
    // The parts of the dialog, top to bottom; the groups go into the scrolled body `isi`.
    void _bangunKepala(QVBoxLayout *tata);
    void _bangunMode(QVBoxLayout *isi);
    void _bangunAksen(QVBoxLayout *isi);
    void _bangunLatar(QVBoxLayout *isi);
    void _bangunMulai(QVBoxLayout *isi);
    void _bangunSkalaPonsel(QVBoxLayout *isi);
    void _bangunSkala(QVBoxLayout *isi);
    void _bangunFont(QVBoxLayout *isi);
    void _bangunPesan(QVBoxLayout *tata);
    void _bangunKaki(QVBoxLayout *tata);
    // A group of the body: its title (and a second line, when baris2 is given) over `kontrol`.
    QWidget *_grup(QVBoxLayout *tata, const QString &judul, TeksTema **baris2, QWidget *kontrol);
    void _segarkan();
    void _tampilPesan(const QString &teks, int ms);

    AppSettings &_settings;
    std::function<void()> _tutup;
    QPointer<QWidget> _jendela;
    bool _sempitTerakhir = false;

    QScrollArea *_gulir = nullptr;
    QWidget *_badan = nullptr;
    PilihSegmen *_mode = nullptr;
    PilihSegmen *_skala = nullptr;
    PilihSegmen *_skalaPonsel = nullptr;
    QWidget *_grupSkalaPonsel = nullptr;
    TeksTema *_labelAksen = nullptr;
    QList<pengaturan::SwatchAksen *> _swatch;
    QList<pengaturan::UbinLatar *> _ubin;
    Saklar *_saklar = nullptr;
    QList<pengaturan::BarisFont *> _font;
    Tombol *_tombolFoto = nullptr;
    Tombol *_tombolHapus = nullptr;
    TeksTema *_catatanFoto = nullptr;
    Tombol *_tombolReset = nullptr;
    Tombol *_tombolSelesai = nullptr;
    IkonBulat *_tombolTutup = nullptr;
    TeksTema *_pesan = nullptr;
    QTimer _waktuPesan;
};

} // namespace lotwise
