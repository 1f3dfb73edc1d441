#pragma once

// The card of today's tasks of one division on the home page: its title, "<done> dari <total>
// selesai", a progress bar, an optional alarm panel, the failure line and one row per task with
// an optional action and a manual tick. The reminder cards of each role build its tasks; the
// counting and the role settings' filter are the core's (services/kartu_tugas.h). The card makes
// no server call: the ticks live in the preferences store.
//
//   KartuTugasView::Isi isi;
//   isi.session = sesi;  isi.jenis = "kasir";  isi.peran = Peran::kasir;
//   isi.judulBawaan = "TUGAS KASIR HARI INI";  isi.tugas = tugas;  isi.memuat = false;
//   isi.muatUlang = [] { ... };  isi.progresBeranda = &progres;
//   auto *kartu = new KartuTugasView(std::move(isi), parent);
//   kartu->atur(isiBaru);      // new data: rebuilt with the same ticks

#include <QDate>
#include <QList>
#include <QPointer>
#include <QProperty>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <QVariantAnimation>
#include <QWidget>

#include <functional>
#include <optional>
#include <utility>

#include "services/auth_service.h"
#include "services/peran.h"
#include "widgets/motion.h"

class QVBoxLayout;

namespace lotwise {

class BarisCentang;
class BilahProgres;
class EfekGerak;
class IkonBulat;
class IndikatorPutar;
class TeksTema;
class Tombol;

// One row of the compact list under a task.
struct BarisLampiran {
    QString judul;
    QString kanan;
    QString sub;
    bool waspada = false;
};

// The compact list under a task row, on a tinted rounded panel: the first four rows (a bold
// title over a second line, the right-hand text in figures of equal width) and, for more,
// "+<n> <noun>". Below 720 logical pixels of window the right-hand text takes at most 120 and
// wraps to two lines.
class LampiranDaftar : public QWidget {
    Q_OBJECT

public:
    LampiranDaftar(QList<BarisLampiran> baris, QString kataLebih, QWidget *parent = nullptr);

    static constexpr int kBarisTampil = 4;

    const QList<BarisLampiran> &baris() const { return _baris; }
    // "+3 booking lainnya"; "" when every row is shown.
    QString teksLebih() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int w) const override;

protected:
    void paintEvent(QPaintEvent *) override;
    void resizeEvent(QResizeEvent *e) override;

private:
    int _jumlahTampil() const;

    QList<BarisLampiran> _baris;
    QString _kataLebih;
};

// One task, as a reminder card builds it.
struct Tugas {
    QString id;
    QString judul;
    QString ikon; // ligature name in the icon font
    QString keterangan;
    bool otomatis = false;
    bool bisaManual = false;
    QString labelCentang;
    std::optional<QString> labelAksi;
    std::function<void()> aksi; // empty with a label: a disabled button
    // Shown under the detail (a LampiranDaftar or another list); the card takes it over. A
    // factory, because the card may rebuild its rows.
    std::function<QWidget *()> lampiran;
    bool mendesak = false;
};

// The 36 × 36 badge of a task row: tinted at 12 % with its colour, a check mark in the success
// colour when done, else the task's icon in the warning colour (urgent) or the accent. A change
// fades over 300 ms.
class LencanaTugas : public QWidget {
    Q_OBJECT

public:
    explicit LencanaTugas(QWidget *parent = nullptr);
    void atur(const QString &ikon, bool mendesak, bool selesai, bool animasi);
    // The icon shown (once a fade has ended) and its colour token.
    QString ikon() const;
    QColor warna() const;
    QSize sizeHint() const override { return {36, 36}; }

private:
    struct Keadaan {
        QString ikon;
        WarnaTema warna = &Tok::aksen;
    };

protected:
    void paintEvent(QPaintEvent *) override;

private:
    Keadaan _lama;
    Keadaan _baru;
    NilaiBergerak _gerak;
};

// One task row: the badge, the title (struck through and muted when done), the detail, the
// attachment, and a line with the action button and the manual tick. A tap on the tick passes the
// other state to `ubah`; the card decides and sets it.
class BarisTugas : public QWidget {
    Q_OBJECT

public:
    BarisTugas(const Tugas &tugas, bool dicentang, std::function<void(bool)> ubah, QWidget *parent = nullptr);

    // New data of the task (the attachment is made again).
    void atur(const Tugas &tugas, bool dicentang);
    // A tick changed (animated).
    void setDicentang(bool dicentang);

    const QString &id() const { return _idTugas; }
    bool selesai() const { return _otomatis || (_bisaManual && _dicentang); }
    bool dicentang() const { return _dicentang; }
    QString judul() const;
    TeksTema *teksJudul() const { return _judul; }
    LencanaTugas *lencana() const { return _lencana; }
    Tombol *tombolAksi() const { return _aksi; }
    BarisCentang *kotakCentang() const { return _centang; }
    QWidget *lampiran() const { return _lampiran; }

private:
    void _tampilSelesai(bool animasi);

    QString _idTugas;
    QString _ikon;
    bool _mendesak = false;
    bool _otomatis = false;
    bool _bisaManual = false;
    bool _dicentang = false;
    std::function<void(bool)> _ubah;
    LencanaTugas *_lencana = nullptr;
    TeksTema *_judul = nullptr;
    TeksTema *_keterangan = nullptr;
    QVBoxLayout *_tataTeks = nullptr;
    QWidget *_lampiran = nullptr;
    QWidget *_kontrol = nullptr;
    Tombol *_aksi = nullptr;
    BarisCentang *_centang = nullptr;
};

class KartuTugasView : public QWidget {
    Q_OBJECT

public:
    struct Isi {
        UserSession session;
        QString jenis; // "kasir", "marketing", "kpr", "legal"
        Peran peran = Peran::kasir;
        QString judulBawaan;
        QList<Tugas> tugas;
        bool memuat = false;
        std::optional<QString> galat;
        std::function<void()> muatUlang;
        // The home page's (done, total) pair; none: the card never touches today's progress.
        // It must outlive the card or be taken back with atur() before it goes.
        QProperty<std::optional<std::pair<int, int>>> *progresBeranda = nullptr;
        std::function<void()> mulai; // empty: no "Mulai" button
        // The alarm panel shown inside the card (the card takes it over), or null. atur() with
        // null keeps the panel shown; another panel replaces it.
        QWidget *panelAlarm = nullptr;
    };

    explicit KartuTugasView(Isi isi, QWidget *parent = nullptr);
    ~KartuTugasView() override;
    // New data of the reminder card: rebuilds with the same ticks.
    void atur(Isi isi);

    // (done, total) as last counted.
    std::pair<int, int> hitungan() const;

    // The day the ticks shown were read for. A card still up from an earlier day reads today's
    // ticks again (on its minute check, when shown, on new data, on a tap) and never writes a
    // list of that day under today's key: a tap on such a card only brings it up to date.
    QDate hariCentang() const { return _hari; }
    const QStringList &dicentang() const { return _dicentang; }
    // The minute check of the day (also run by the timer).
    void cekHari();

    // What it shows (tests read it).
    QString judul() const;
    QString teksRingkas() const; // "Semua beres 🎉" or "<done> dari <total> selesai"
    QString teksGalat() const;   // "" when none is shown
    QList<BarisTugas *> baris() const { return _baris; }
    BarisTugas *baris(const QString &id) const;
    BilahProgres *bilah() const { return _bilah; }
    Tombol *tombolMulai() const { return _mulai; }
    IkonBulat *tombolMuatUlang() const { return _muatUlang; }
    IndikatorPutar *putar() const { return _putar; }
    QWidget *panelAlarm() const { return _panel; }

protected:
    void showEvent(QShowEvent *e) override;

private:
    void _baca();
    void _bangun();
    void _perbaruiHitungan(bool animasi);
    void _tandai(const QString &id, bool mau);
    void _jadwalkanLapor();
    void _lapor();

    Isi _isi;
    QList<Tugas> _tampil; // the tasks shown, filtered and retitled
    QStringList _dicentang;
    QDate _hari;
    std::pair<int, int> _hitungan{0, 0};
    bool _laporTertunda = false;
    bool _pernahTampil = false;

    TeksTema *_judul = nullptr;
    TeksTema *_ringkas = nullptr;
    EfekGerak *_efekRingkas = nullptr;
    QVariantAnimation _pudarRingkas;
    Tombol *_mulai = nullptr;
    IkonBulat *_muatUlang = nullptr;
    IndikatorPutar *_putar = nullptr;
    BilahProgres *_bilah = nullptr;
    QVBoxLayout *_tataPanel = nullptr;
    QPointer<QWidget> _panel;
    TeksTema *_galat = nullptr;
    QVBoxLayout *_tataBaris = nullptr;
    QList<BarisTugas *> _baris;
    QList<QWidget *> _pemisah;
    QTimer _cekHari;
    QPropertyNotifier _pantauRevisi;
    QPropertyNotifier _pantauPeran;
};

} // namespace lotwise
