#pragma once

// The page of the user's unsent sales (Hal::penjualan, guide id "draf"): the drafts the sales
// form kept on this computer for the signed-in user of the company, each with whether it is
// ready to send, how much is still missing or why its last send failed. The drafts can be
// continued in the sales form, sent from it, or deleted. The list follows
// DraftStore::revisi(), so drafts stored, sent or deleted elsewhere show at once.

#include <QList>
#include <QPointer>
#include <QProperty>
#include <QSet>
#include <QString>
#include <QVariant>
#include <QWidget>

#include <QCoroTask>

#include <functional>

#include "screens/halaman/halaman_daftar.h"
#include "services/auth_service.h"
#include "services/draft_store.h"
#include "utils/urut.h"
#include "widgets/kontrol.h"
#include "widgets/motion.h"

class QVBoxLayout;

namespace lotwise {

class ArahSwitcher;
class KontenShell;
class TeksTema;

// A painted check box with three states (a 20 px box in a 36 px target); a click reports it.
class KotakPilih : public KontrolKlik {
    Q_OBJECT

public:
    explicit KotakPilih(Qt::CheckState keadaan, std::function<void()> onTap, QWidget *parent = nullptr);

    Qt::CheckState keadaan() const { return _keadaan; }
    void setKeadaan(Qt::CheckState keadaan);
    void klik();

    QSize sizeHint() const override { return {36, 36}; }
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void diklik() override { klik(); }
    void paintEvent(QPaintEvent *) override;

private:
    Qt::CheckState _keadaan;
    std::function<void()> _onTap;
    NilaiBergerak _isi; // 0 empty box, 1 filled
};

// The summary of one draft for the list.
struct RingkasDraf {
    Draf draf;
    bool lengkap = false; // no problem in any of the three tabs
    qint64 total = 0;     // the sale's total price, whole rupiah
    int kurang = 0;       // the number of problems over the three tabs

    // Restores the sale from the draft and reads its state; a draft that cannot be restored
    // counts as incomplete, with nothing to pay.
    static RingkasDraf dari(const Draf &draf);
};

// One row of the draft list: check box, initials (wide), name, details and failure text, the
// total over the status label, a chevron (wide). A click on the row opens the draft.
class BarisRingkasDraf : public KontrolKlik {
    Q_OBJECT

public:
    BarisRingkasDraf(const RingkasDraf &ringkas, bool dipilih, bool sempit, std::function<void(bool)> onPilih,
                     std::function<void()> onBuka, QWidget *parent = nullptr);

    const RingkasDraf &ringkas() const { return _ringkas; }
    bool dipilih() const { return _dipilih; }
    // Sets the selection shown (the tint moves over 180 ms).
    void setDipilih(bool dipilih);
    KotakPilih *kotak() const { return _kotak; }

    // The texts shown, as the user reads them.
    QString teksJudul() const;
    QString teksDetail() const;
    QString teksGagal() const; // "" when the draft has no failure text
    QString teksTotal() const;
    QString teksStatus() const;
    // The colour of the status label.
    QColor warnaStatus() const;

    // The status label of a summary: "Gagal kirim", "Siap kirim" or "<n> belum diisi".
    static QString status(const RingkasDraf &r);
    static WarnaTema warnaStatus(const RingkasDraf &r);

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int w) const override;

protected:
    void diklik() override;
    void paintEvent(QPaintEvent *) override;

private:
    RingkasDraf _ringkas;
    bool _dipilih;
    std::function<void(bool)> _onPilih;
    std::function<void()> _onBuka;
    KotakPilih *_kotak;
    TeksTema *_judul;
    TeksTema *_detail;
    TeksTema *_gagal = nullptr;
    QWidget *_total;
    QWidget *_status;
    NilaiBergerak _tint;
};

class DraftScreen : public QWidget {
    Q_OBJECT

public:
    // Opens drafts in the sales form, in the order given; with `kirim` the form sends them
    // right after it is first shown.
    using Buka = std::function<void(QList<Draf>, bool kirim)>;

    DraftScreen(const UserSession &session, Buka buka, QWidget *parent = nullptr);
    ~DraftScreen() override;

    // The page in its content frame (Hal::penjualan, guide id "draf").
    static KontenShell *halaman(const UserSession &session, Buka buka);

    // The sort value of a draft under a column key: "konsumen", "unit", "diubah", "status",
    // "total" (absent values sort last either way).
    static NilaiUrut nilaiUrut(const RingkasDraf &r, const QVariant &kunci);

    // ---- state
    const UserSession &session() const { return _session; }
    // Whether the first load has finished.
    bool dimuat() const { return _dimuat; }
    // The summaries in the store's order (newest change first).
    const QList<RingkasDraf> &data() const { return _data; }
    // The rows in the order shown.
    QList<RingkasDraf> baris() const;
    // The shown rows whose draft is selected, in row order.
    QList<RingkasDraf> dipilih() const;
    // What the actions act on: the selected rows, or every row when none is selected.
    QList<RingkasDraf> target() const;
    const QSet<QString> &pilihan() const { return _pilihan; }
    const UrutTabel &urut() const { return _urut; }
    bool sempit() const { return _h->sempit(); }
    // The state of the select-all box.
    Qt::CheckState keadaanSemua() const;
    // "<n> dipilih" or "<count> draf".
    QString teksJumlah() const;
    QString labelLanjutkan() const;
    QString labelKirim() const;
    // Whether the delete button is shown (something is selected), and whether it can be pressed
    // (shown, and no deletion is asking or running).
    bool tampilHapus() const;
    bool bisaHapus() const;
    // The rows on screen, in order.
    QList<BarisRingkasDraf *> barisTampil() const;
    // How many times the list was read.
    int jumlahMuat() const { return _jumlahMuat; }

    // ---- actions (what the controls do)
    void pilih(const QString &id, bool ya);
    // The select-all box: clears the selection when every row is selected, else selects all.
    void pilihSemua();
    // A click on a column title: that column ascending, then descending, then the store's order.
    void klikUrut(const QString &kunci);
    // Opens the drafts in the sales form; nothing for an empty list. The selection is cleared
    // when the page is shown again.
    void buka(const QList<Draf> &draf, bool kirim = false);
    void lanjutkan();
    void kirim();
    // Asks, then deletes the drafts; the selection is cleared after a deletion.
    QCoro::Task<void> hapus(QList<Draf> draf);
    QCoro::Task<void> hapusTerpilih();
    // Reads the list again now.
    void segarkan();

Q_SIGNALS:
    // The list was read and shown again.
    void dimuatUlang();

protected:
    void showEvent(QShowEvent *e) override;
    void hideEvent(QHideEvent *e) override;
    void resizeEvent(QResizeEvent *e) override;

private:
    void _jadwalkanMuat();
    void _muat();
    void _bangunBar();
    void _perbaruiBar();
    void _bangunBadan();
    QWidget *_buatKartu();
    QWidget *_buatKepala();
    void _pilihanBerubah();
    void _setHapusTampil(bool tampil);

    UserSession _session;
    Buka _buka;
    DraftStore _store;
    QList<RingkasDraf> _data;
    QSet<QString> _pilihan;
    UrutTabel _urut;
    bool _dimuat = false;
    bool _tertutup = false;  // hidden under another page
    bool _perluMuat = false; // the drafts changed while hidden
    bool _muatDijadwalkan = false;
    bool _tungguKembali = false; // drafts were opened in the form
    bool _menghapus = false;
    int _jumlahMuat = 0;
    QPropertyNotifier _pantauRevisi;

    HalamanDaftar *_h = nullptr;
    QWidget *_blokBar = nullptr;
    QWidget *_wadahBar = nullptr;
    QVBoxLayout *_lapisBar = nullptr;
    QWidget *_bar = nullptr;
    KotakPilih *_kotakSemua = nullptr;
    TeksTema *_jumlah = nullptr;
    QWidget *_wadahHapus = nullptr;
    Tombol *_tombolHapus = nullptr;
    Tombol *_tombolLanjutkan = nullptr;
    Tombol *_tombolKirim = nullptr;
    EfekGerak *_efekHapus = nullptr;
    QVariantAnimation *_animHapus = nullptr;
    ArahSwitcher *_badan = nullptr;
    QList<QPointer<BarisRingkasDraf>> _baris;
};

} // namespace lotwise
