#pragma once

// The page "Laporan Tim" (Hal::laporan): for one project, how many of today's duties each
// division has followed up (four tiles), the division chips and the status segments, one card
// per section and, under them, the staff activity of the company (BlokAktivitasTim). A card
// opens its section in a dialog that lists the duties with who followed them up and why. The
// page, its cards and an open dialog follow the follow-up notes live: every change of
// TindakLanjutStore::revisi redraws them without a new load.
//
//   shell->dorong(LaporanTimScreen::halaman(session, proyekId));

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QPointer>
#include <QProperty>
#include <QString>
#include <QWidget>

#include <QCoroTask>

#include <functional>
#include <memory>
#include <optional>

#include "models/master.h"
#include "services/auth_service.h"
#include "services/laporan_tim.h"
#include "services/log_aktivitas.h"
#include "services/tampil_laporan_tim.h"
#include "widgets/kartu.h"
#include "widgets/kerangka_dialog.h"

class QVBoxLayout;

namespace lotwise {

class ArahSwitcher;
class BilahProgres;
class BlokAktivitasTim;
class ChipPil;
class DialogMotion;
class HalamanDaftar;
class IkonBulat;
class KaveraApi;
class KontenShell;
class LapisanMuat;
class PesanLaporan;
class PickerField;
class SegmenPil;
class TabelLaporan;
class TeksTema;
class Tombol;
class UbinAngka;

// One section as a card: a badge with the section's icon, its title and division, the detail
// line, the big figure, the status line and the progress bar; the whole card is one tap target.
class KartuBagianTim : public Kartu {
    Q_OBJECT

public:
    KartuBagianTim(const BagianTerbaca &bagian, std::function<void()> onTap, QWidget *parent = nullptr);

    // The same section read anew (the bar slides to its new value).
    void atur(const BagianTerbaca &bagian);
    const BagianTerbaca &bagian() const { return _b; }
    QString teksDetail() const;
    // The big figure as one text ("2 / 5", "3  unit", or the section's `kosong`).
    QString teksAngka() const;
    QString teksStatus() const;
    BilahProgres *bilah() const { return _bilah; }
    void klik();

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int w) const override;
    QSize sizeHint() const override;

protected:
    void enterEvent(QEnterEvent *e) override;
    void leaveEvent(QEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;
    void mousePressEvent(QMouseEvent *e) override;
    void paintEvent(QPaintEvent *e) override;

private:
    BagianTerbaca _b;
    std::function<void()> _onTap;
    class Lencana;
    class Angka;
    Lencana *_lencana = nullptr;
    TeksTema *_judul = nullptr;
    TeksTema *_divisi = nullptr;
    TeksTema *_detail = nullptr;
    Angka *_angka = nullptr;
    TeksTema *_status = nullptr;
    BilahProgres *_bilah = nullptr;
    bool _hover = false;
    bool _tekan = false;
};

// The dialog of one section: its title and header line, the status segments (not for an
// informational section), the reasons as pills and the duties in a sortable table ("Item",
// "Tindak lanjut", "Oleh"), or a centred line when none is listed. It follows the notes while
// open; its status starts as the page's tab and changing it leaves the page's tab as it was.
class DialogBagianTim : public KerangkaDialog {
    Q_OBJECT

public:
    DialogBagianTim(BagianLaporan bagian, QString status, QPointer<DialogMotion> dialog, QWidget *parent = nullptr);
    ~DialogBagianTim() override;

    const QString &status() const { return _status; }
    // As a tap on a segment does ("Belum (3)" → "Belum").
    void pilihStatus(const QString &label);
    const BagianTerbaca &bacaan() const { return _b; }
    SegmenPil *segmen() const { return _segmen; }
    TabelLaporan *tabel() const { return _tabel; }
    // The reason pills' texts ("<reason> · <count>").
    QStringList teksAlasan() const;
    // The centred line shown in place of the table, or "" while the table shows.
    QString teksKosong() const;
    // How many times it was redrawn (the first drawing included).
    int jumlahGambar() const { return _jumlahGambar; }

    // Redraws against the notes of now (the page's rebuild and every change of the notes).
    void gambarUlang();

private:
    void _bangunBaris();

    BagianLaporan _bagian;
    BagianTerbaca _b;
    QString _status;
    QWidget *_isi = nullptr;
    QVBoxLayout *_lapis = nullptr;
    QWidget *_barisSegmen = nullptr;
    SegmenPil *_segmen = nullptr;
    QWidget *_alasan = nullptr;
    QStringList _teksAlasan;
    TabelLaporan *_tabel = nullptr;
    TeksTema *_kosong = nullptr;
    int _jumlahGambar = 0;
    QPropertyNotifier _pantau;
};

class LaporanTimScreen : public QWidget {
    Q_OBJECT

public:
    explicit LaporanTimScreen(UserSession session, std::optional<QString> proyekId = std::nullopt,
                              QWidget *parent = nullptr);
    ~LaporanTimScreen() override;

    // The page in its content frame (Hal::laporan).
    static KontenShell *halaman(const UserSession &session, std::optional<QString> proyekId = std::nullopt);

    // ---- what the page calls (tests put their own)
    // The report of a project (by default LaporanTim::muat).
    using Muat = std::function<QCoro::Task<QList<BagianLaporan>>(std::shared_ptr<KaveraApi>, QString)>;
    static Muat &pemuat();
    // The projects the user may open (by default InfoAkun::akses).
    using BacaProyek = std::function<QCoro::Task<QList<Proyek>>(UserSession)>;
    static BacaProyek &pembacaProyek();
    // The follow-up notes' first load and refresh (by default TindakLanjutStore::muat and
    // ::segarkan), and how long a load waits for the refresh (10 s).
    using Catatan = std::function<QCoro::Task<void>(UserSession)>;
    static Catatan &pemuatCatatan();
    static Catatan &penyegarCatatan();
    static int &batasSegarMs();
    // The activity log of a range (by default LogAktivitas::ambil).
    using BacaLog = std::function<QCoro::Task<QList<EntriLog>>(UserSession, QDate, QDate)>;
    static BacaLog &pembacaLog();

    // ---- state
    const std::optional<QString> &proyekId() const { return _proyekId; }
    bool memuat() const { return _memuat; }
    // The sections of the last finished load (none before the first and after a failure) and
    // its failure.
    const std::optional<QList<BagianLaporan>> &bagian() const { return _bagian; }
    const std::optional<QString> &galat() const { return _galat; }
    // When the last successful load finished.
    const std::optional<QDateTime> &diperbarui() const { return _diperbarui; }
    const std::optional<QString> &divisi() const { return _divisi; }
    const QString &tab() const { return _tab; }
    // How many loads have finished and were shown.
    int jumlahSelesai() const { return _jumlahSelesai; }

    // ---- parts (tests and the guide read them)
    HalamanDaftar *kerangka() const { return _h; }
    LapisanMuat *lapisan() const;
    Tombol *tombolMuatUlang() const;
    IkonBulat *ikonMuatUlang() const;
    PickerField *fieldProyek() const;
    QString teksSubjudul() const;
    QWidget *konten() const;
    QList<UbinAngka *> ubin() const;
    QList<ChipPil *> chipDivisi() const;
    SegmenPil *segmenStatus() const;
    QList<KartuBagianTim *> kartuBagian() const;
    PesanLaporan *pesan() const;
    BlokAktivitasTim *aktivitas() const { return _aktivitas; }
    // The open section dialog, if any.
    DialogBagianTim *dialogBagian() const;

    // ---- actions
    void pilihProyek(const QString &id);
    void segarkan();
    void pilihDivisi(std::optional<QString> divisi);
    void pilihTab(const QString &label);
    // Opens the dialog of the report's section `indeks`.
    QCoro::Task<void> bukaBagian(int indeks);

Q_SIGNALS:
    // A load finished and its outcome is shown.
    void selesaiMuat();

protected:
    void resizeEvent(QResizeEvent *e) override;

private:
    QCoro::Task<void> _muat(int generasi, QString proyekId, bool paksa);
    void _bangun();
    void _perbarui();
    void _perbaruiJudul();
    void _perbaruiKonten();
    // The tiles, the bar and the cards of the shown sections (`tampil`: indices into the report).
    QWidget *_bangunIsi(const QList<BagianTerbaca> &bacaan, const QList<int> &tampil);
    void _aturIsi(const QList<BagianTerbaca> &bacaan, const QList<int> &tampil);
    QWidget *_bangunTabBar(const QList<BagianTerbaca> &bacaan);

    UserSession _session;
    std::shared_ptr<KaveraApi> _api;
    std::optional<QString> _proyekAwal;
    std::optional<QString> _proyekId;
    bool _memuat = false;
    int _generasi = 0;
    int _jumlahSelesai = 0;
    std::optional<QList<BagianLaporan>> _bagian;
    std::optional<QString> _galat;
    std::optional<QDateTime> _diperbarui;
    std::optional<QString> _divisi;
    QString _tab = QStringLiteral("Semua");
    QPointer<DialogBagianTim> _dialog;
    // What the shown content was built for, and its parts that take new counts in place.
    QString _tandaIsi;
    QList<QPointer<UbinAngka>> _ubinAktif;
    QPointer<QWidget> _tempatTab;
    QList<QPointer<KartuBagianTim>> _kartuAktif;

    HalamanDaftar *_h = nullptr;
    ArahSwitcher *_switcher = nullptr;
    BlokAktivitasTim *_aktivitas = nullptr;
    QPropertyNotifier _pantau;
};

} // namespace lotwise
