#pragma once

// The page "Reminder WA" (Hal::reminderWa, IT users only): the day's reminder message for the
// staff group of every project the user may open. One template per company, kept on this
// device, with the placeholders "{salam}", "{proyek}", "{hari}" and "{tanggal}"; one card per
// project with its filled text, "Salin" (to the clipboard) and the share link of the messaging
// service. The texts follow the template as typed and the clock each minute (utils/jam); the
// template is saved 500 ms after the last change, and at once when the page closes or hides.
//
//   shell->dorong(ReminderWaScreen::halaman(session));

#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <QUrl>
#include <QWidget>

#include <QCoroTask>

#include <functional>
#include <optional>

#include "models/master.h"
#include "services/auth_service.h"

class QPlainTextEdit;
class QVBoxLayout;

namespace lotwise {

class ChipPil;
class HalamanDaftar;
class KolomCari;
class KontenShell;
class TataKartu;
class TeksTema;
class Tombol;

class ReminderWaScreen : public QWidget {
    Q_OBJECT

public:
    using BacaProyek = std::function<QCoro::Task<QList<Proyek>>()>;
    // Opens a link; false (or a throw) when it could not.
    using PembukaTautan = std::function<bool(const QUrl &)>;

    // `baca` gives the projects (none: InfoAkun::akses of the session).
    explicit ReminderWaScreen(UserSession session, BacaProyek baca = {}, QWidget *parent = nullptr);
    ~ReminderWaScreen() override;

    static KontenShell *halaman(const UserSession &session);

    // The URL launcher of every page: QDesktopServices::openUrl until a test sets another.
    static PembukaTautan &pembukaTautan();

    // The most project cards built at once; beyond it a note asks to narrow the search.
    static constexpr int kBatasKartu = 200;

    // ---- what it shows (tests read and drive it)
    QPlainTextEdit *bidangTemplat() const { return _bidang; }
    QString templat() const;
    const QList<ChipPil *> &chipSisip() const { return _chip; }
    Tombol *tombolBawaan() const { return _bawaan; }
    QString teksSekarang() const; // "Sekarang: Selamat Pagi"
    KolomCari *kolomCari() const { return _cari; }
    bool memuat() const { return !_proyek.has_value(); }
    // The cards shown: their titles (the project names in title case) and texts.
    QStringList judulKartu() const;
    QStringList teksKartu() const;
    QList<Proyek> proyekKartu() const;
    // The line in place of the cards ("Tidak ada proyek "x"." or the note of the bound), "" when
    // none; and whether the empty-state panel is up.
    QString teksKosong() const;
    bool tanpaProyek() const { return _panelKosong != nullptr; }
    // Whether a save waits for its 500 ms.
    bool simpanTertunda() const { return _tunda.isActive(); }
    // Columns of the card grid now.
    int kolom() const;

    // The text of a project now, as the card shows it.
    QString teksUntuk(const Proyek &p) const;
    // What "Salin" and the send button of a card do.
    void salin(const Proyek &p);
    void bukaWhatsapp(const Proyek &p);
    // Puts `placeholder` in place of the field's selection and saves.
    void sisipkan(const QString &placeholder);
    // The minute: greeting, weekday and date follow the clock.
    void perbaruiWaktu();

protected:
    bool eventFilter(QObject *obj, QEvent *e) override;
    void hideEvent(QHideEvent *e) override;
    void resizeEvent(QResizeEvent *e) override;

private:
    QCoro::Task<void> _muat();
    void _ubahTemplat();
    void _simpanSekarang();
    void _perbaruiTeks();
    void _daftar();
    void _tataKolom();

    UserSession _session;
    BacaProyek _baca;
    HalamanDaftar *_h = nullptr;
    QWidget *_wadahPil = nullptr;
    TeksTema *_pil = nullptr;
    QPlainTextEdit *_bidang = nullptr;
    QList<ChipPil *> _chip;
    Tombol *_bawaan = nullptr;
    bool _pilihanSah = false; // the user has placed the field's cursor since the text was set
    QTimer _jam;
    QTimer _tunda;

    std::optional<QList<Proyek>> _proyek; // sorted by name; none while loading
    QString _kataCari;
    QVBoxLayout *_lapisDaftar = nullptr;
    KolomCari *_cari = nullptr;
    QWidget *_isiDaftar = nullptr;
    QWidget *_panelMemuat = nullptr;
    QWidget *_panelKosong = nullptr;
    QWidget *_wadahKosong = nullptr;
    TeksTema *_kosong = nullptr;
    QList<QWidget *> _pengisi; // the fillers beside a last card alone
    QWidget *_grid = nullptr;
    TataKartu *_tataGrid = nullptr;
    struct KartuProyek {
        Proyek proyek;
        QString judul;
        TeksTema *teks = nullptr;
    };
    QList<KartuProyek> _kartu;
};

} // namespace lotwise
