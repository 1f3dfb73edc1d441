#pragma once

// The staff activity of the team report: TabelAktivitas, one row per person with the number of
// logged actions, of follow-ups and of data entries and the time of the latest one (sortable by
// its headers), and BlokAktivitasTim, the card "Aktivitas Tim" that reads the log for today or
// the last seven days through a function its page gives and shows the table.
//
//   auto *blok = new BlokAktivitasTim([sesi](QDate dari, QDate sampai) {
//       return LogAktivitas::ambil(sesi, dari, sampai);
//   }, this);
//   blok->muat(); // the page's refresh reads again

#include <QList>
#include <QString>
#include <QWidget>

#include <QCoroTask>

#include <functional>

#include "services/aktivitas_staf.h"
#include "services/log_aktivitas.h"
#include "utils/urut.h"

namespace lotwise {

class IndikatorPutar;
class JudulUrut;
class Panel;
class SegmenPil;
class TeksTema;

// The per-person table. Wide: Nama (name and job line), Aktivitas, Tindak lanjut, Input data and
// Terakhir; narrow (a window under 720 px): Nama (with the two counts on a third line),
// Aktivitas and Terakhir. Headers sort with two rows or more.
class TabelAktivitas : public QWidget {
    Q_OBJECT

public:
    // `hariIni` gives today's date for the time texts (the local clock when empty).
    explicit TabelAktivitas(const QList<EntriLog> &log = {}, std::function<QDate()> hariIni = {},
                            QWidget *parent = nullptr);

    // New entries: grouped afresh, with no sort column.
    void setLog(const QList<EntriLog> &log);

    // The groups in natural order, and in the order shown.
    const QList<GrupAktivitas> &grup() const { return _grup; }
    const QList<GrupAktivitas> &grupTampil() const { return _tampil; }
    const UrutTabel &urut() const { return _urut; }
    // The narrow layout is shown.
    bool ponsel() const { return _ponsel; }
    // The columns now shown.
    const QList<KolomAktivitas> &kolom() const;
    // The header of a column key, or null when that column is not shown.
    JudulUrut *judul(const QString &kunci) const;
    // A tap on that column's header (nothing with fewer than two rows).
    void klikJudul(const QString &kunci);
    // The texts of shown row i, one per shown column (the name cell's lines joined by "\n").
    QStringList teksBaris(int i) const;
    // The line shown without entries, or null while there are rows.
    TeksTema *pesanKosong() const { return _kosong; }
    // The area of shown row i's name cell.
    QRect rectNama(int i) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int w) const override;

protected:
    bool event(QEvent *e) override;
    void resizeEvent(QResizeEvent *e) override;
    void showEvent(QShowEvent *e) override;
    void paintEvent(QPaintEvent *) override;

private:
    // One shown row, its texts made once per change of rows or sort.
    struct Baris {
        QString nama;
        QString jabatan;
        QString rincian;
        QString jumlah;
        QString tindak;
        QString input;
        QString terakhir;
        bool nolTindak = false;
        bool nolInput = false;
    };

    void _bangun();
    void _aturJudul();
    void _aturPonsel();
    int _tinggiJudul(int w) const;
    int _tinggiBaris() const;
    QList<QRect> _kolomRect(int y, int h, int lebarTabel) const;
    // The headers' places at table width w in a header row `tinggiJudul` high.
    QList<QRect> _rectJudul(int w, int tinggiJudul) const;

    std::function<QDate()> _hariIni;
    QList<GrupAktivitas> _grup;
    QList<GrupAktivitas> _tampil;
    QList<Baris> _baris;
    UrutTabel _urut;
    bool _ponsel = false;
    QList<JudulUrut *> _judul; // one per wide column, in kolomAktivitasLebar order
    TeksTema *_kosong = nullptr;
};

// The card "Aktivitas Tim": its line, the range segments "Hari ini" and "7 hari" (under the
// title in a narrow window), and under them a small spinner while a read runs, its error text
// ("Exception: " removed) when it failed, else the table (guide anchor "laporanTim.aktivitas").
// The first read starts when the block is first shown.
class BlokAktivitasTim : public QWidget {
    Q_OBJECT

public:
    using PemuatLog = std::function<QCoro::Task<QList<EntriLog>>(QDate dari, QDate sampai)>;

    explicit BlokAktivitasTim(PemuatLog muat, QWidget *parent = nullptr, std::function<QDate()> hariIni = {});

    bool tujuhHari() const { return _tujuhHari; }
    // Chooses a range by its label, as a tap on its segment does, and reads again.
    void pilihRentang(const QString &label);
    // Reads the log of the current range again (the page's refresh); a read still running is
    // dropped for it.
    void muat();

    bool memuat() const;
    // The error text shown, or "" when none.
    QString teksGalat() const;
    TabelAktivitas *tabel() const { return _tabel; }
    SegmenPil *segmen() const { return _segmen; }
    IndikatorPutar *putar() const { return _putar; }
    Panel *kartu() const { return _kartu; }

protected:
    void showEvent(QShowEvent *e) override;

private:
    QCoro::Task<void> _muatLog();

    PemuatLog _pemuat;
    std::function<QDate()> _hariIni;
    bool _tujuhHari = false;
    bool _pernahMuat = false;
    int _nomorMuat = 0;
    Panel *_kartu = nullptr;
    SegmenPil *_segmen = nullptr;
    IndikatorPutar *_putar = nullptr;
    TeksTema *_galat = nullptr;
    TabelAktivitas *_tabel = nullptr;
};

} // namespace lotwise
