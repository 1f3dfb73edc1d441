#pragma once

// The page "Log Aktivitas" (Hal::log): who did what in the application, read from the
// companion server's activity log for today, yesterday, 7 or 30 days, filtered by user, search
// words and category, shown as a grid of project cards and, for an open project, its entries day
// by day, each with a detail dialog; the entries in view export as a PDF report. Only for the IT
// job title: anyone else sees "Khusus IT" and the log is never read.
//
//   shell->dorong(LogAktivitasScreen::halaman(session));

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <QCoroTask>

#include <functional>
#include <optional>

#include "models/master.h"
#include "services/auth_service.h"
#include "services/log_aktivitas.h"
#include "services/log_aktivitas_pdf.h"
#include "services/log_katalog.h"
#include "services/log_saring.h"
#include "utils/urut.h"
#include "widgets/filter_bar.h"

class QLineEdit;
class QScrollArea;
class QVBoxLayout;

namespace lotwise {

class BarFilter;
class ChipPil;
class HalamanDaftar;
class KontenShell;
class PesanLaporan;
class PickerField;
class TeksTema;
class Tombol;
class IkonBulat;
class AngkaAnimasi;

namespace log_layar {

// The day sections of the open project, built as they scroll: the section titles, their list
// headers and rows are made a batch at a time, the next batch once the last one built comes near
// the bottom of the page's viewport, so that a project of thousands of entries makes only the
// rows that have been scrolled to.
class DaftarHari : public QWidget {
public:
    using BuatBaris = std::function<QWidget *(int indeks, bool terakhir, int urutan)>;
    using BuatKepala = std::function<QWidget *(int bagian)>;
    static constexpr int kPerBatch = 12;

    // `lama`: the list this one replaces (see ambilBaris), or null.
    DaftarHari(const QList<BagianHari> &bagian, BuatKepala kepala, std::function<QWidget *()> kepalaKolom,
               BuatBaris baris, QScrollArea *gulir, DaftarHari *lama = nullptr, QWidget *parent = nullptr);

    // Builds the next batch; false when everything is built.
    bool tambah();
    void bangunSemua();
    int jumlahItem() const { return int(_item.size()); }
    int dibangun() const { return _dibangun; }
    int barisDibangun() const { return _barisDibangun; }
    int jumlahBaris() const { return _jumlahBaris; }

    // Rows of the list replaced that it built for the same entries (at the same place at a
    // section's end) are taken over instead of built again, so that a keystroke that changes the
    // shown entries builds only the rows that are new.
    // Hands over the row built for entry `indeks` when it ends a section as `terakhir` says, or null.
    QWidget *ambilBaris(int indeks, bool terakhir);
    // How many rows were taken over from the list replaced (tests).
    int barisDiambil() const { return _barisDiambil; }

private:
    // A section's start (title and header, indeks -1) or a row.
    struct Item {
        int bagian = 0;
        int indeks = -1;
        bool terakhir = false;
    };
    void _periksa();

    BuatKepala _kepala;
    std::function<QWidget *()> _kepalaKolom;
    BuatBaris _baris;
    QPointer<QScrollArea> _gulir;
    QVBoxLayout *_lapis = nullptr;
    QVBoxLayout *_kartu = nullptr;
    QList<Item> _item;
    int _dibangun = 0;
    int _barisDibangun = 0;
    int _jumlahBaris = 0;
    int _barisDiambil = 0;
    bool _menunggu = false;
    QHash<int, QPair<QPointer<QWidget>, bool>> _dibuat; // entry → its row and whether it ends a section
    QPointer<DaftarHari> _lama;
};

} // namespace log_layar

class LogAktivitasScreen : public QWidget {
    Q_OBJECT

public:
    explicit LogAktivitasScreen(UserSession session, QWidget *parent = nullptr);
    ~LogAktivitasScreen() override;

    // The page in its content frame (Hal::log).
    static KontenShell *halaman(const UserSession &session);

    // Where the page reads from (tests put their own; by default the account memo, the activity
    // log client, the report builder and the PDF preview).
    using BacaJabatan = std::function<QCoro::Task<QString>(UserSession)>;
    using BacaProyek = std::function<QCoro::Task<QList<Proyek>>(UserSession)>;
    using BacaLog = std::function<QCoro::Task<QList<EntriLog>>(UserSession, QDate, QDate)>;
    using BuatPdf = std::function<QCoro::Task<QByteArray>(LaporanLog)>;
    using Pratinjau = std::function<QCoro::Task<void>(QWidget *, QByteArray, QString, QString)>;
    static BacaJabatan &bacaJabatan();
    static BacaProyek &bacaProyek();
    static BacaLog &bacaLog();
    static BuatPdf &buatPdf();
    static Pratinjau &pratinjau();
    // Today's date (tests fix it).
    static std::function<QDate()> &hariIni();

    // ---- state
    const UserSession &session() const { return _session; }
    // The job title's answer is in, and whether it passed the IT gate.
    bool jabatanSiap() const { return _jabatan.has_value(); }
    bool bolehBuka() const;
    RentangLog rentang() const { return _rentang; }
    KategoriLog kategori() const { return _kategori; }
    const QString &pengguna() const { return _pengguna; }
    const QString &cari() const { return _cari; }
    const std::optional<QString> &proyekBuka() const { return _proyek; }
    const UrutTabel &urut() const { return _urut; }
    bool memuat() const { return _memuat; }
    bool mengekspor() const { return _mengekspor; }
    const std::optional<QString> &galat() const { return _galat; }
    const std::optional<QDateTime> &dimuat() const { return _dimuat; }
    int jumlahBaca() const { return _jumlahBaca; }
    const SaringLog &log() const { return _log; }
    // The last draw's derived values, and the entries in view.
    const HasilSaring &hasil() const { return _hasil; }
    QList<EntriLog> tampil() const;
    // The range text.
    QString periode() const;
    // The user picker's items as offered now (the chosen user kept when absent).
    QList<PilihanPengguna> pilihanPengguna() const;
    QString teksSubjudul() const;

    // ---- parts (null until the page shows its content)
    HalamanDaftar *kerangka() const { return _h; }
    BarFilter *barFilter() const { return _bar; }
    PickerField *fieldPengguna() const { return _fieldPengguna; }
    QLineEdit *fieldCari() const { return _editCari; }
    Tombol *tombolEkspor() const { return _ekspor; }
    IkonBulat *ikonEkspor() const { return _eksporIkon; }
    QWidget *konten() const { return _konten; }
    log_layar::DaftarHari *daftarHari() const { return _daftar; }

    // ---- actions
    void segarkan();
    void pilihRentang(RentangLog r);
    void pilihKategori(KategoriLog k);
    void pilihPengguna(const QString &user);
    void setCari(const QString &teks);
    void bukaProyek(const QString &kunci);
    void tutupProyek();
    // A click on column i of the day sections' header.
    void klikKolom(int i);
    QCoro::Task<void> rincian(EntriLog e);
    QCoro::Task<void> eksporPdf();

Q_SIGNALS:
    // A read finished (or failed) and its outcome is shown.
    void selesaiMuat();
    // An export ended (built and previewed, failed, or cancelled).
    void selesaiEkspor();

protected:
    void resizeEvent(QResizeEvent *e) override;

private:
    QCoro::Task<void> _mulai();
    QCoro::Task<void> _muatProyek();
    QCoro::Task<void> _jalankan(int generasi, QDate dari, QDate sampai);
    void _bangun();
    void _perbarui();
    void _perbaruiKonten();
    void _perbaruiPengguna();
    void _gantiKonten(QWidget *isi);
    QWidget *_bangunRingkasan();
    QWidget *_bangunGrid();
    QWidget *_bangunProyek();
    QList<FilterAktif> _aktif();
    QList<BagianFilter> _bagian();
    void _reset();
    QString _namaProyek(const QString &kunci) const { return _log.namaProyek(kunci); }
    void _tataGerbang();

    UserSession _session;
    std::optional<QString> _jabatan;
    RentangLog _rentang = RentangLog::hariIni;
    KategoriLog _kategori = KategoriLog::semua;
    QString _pengguna;
    QString _namaPengguna; // the chosen user's display name when chosen (kept across reads)
    QString _cari;
    std::optional<QString> _proyek;
    UrutTabel _urut;
    QList<Proyek> _daftarProyek;
    bool _memuat = false;
    bool _adaMuatan = false; // a read has completed and its entries are loaded
    int _generasi = 0;
    int _jumlahBaca = 0;
    std::optional<QString> _galat;
    std::optional<QDateTime> _dimuat;
    bool _mengekspor = false;
    SaringLog _log;
    HasilSaring _hasil;

    QWidget *_gerbang = nullptr; // the spinner, then the "Khusus IT" panel
    HalamanDaftar *_h = nullptr;
    BarFilter *_bar = nullptr;
    PickerField *_fieldPengguna = nullptr;
    QLineEdit *_editCari = nullptr;
    Tombol *_ekspor = nullptr;
    IkonBulat *_eksporIkon = nullptr;
    QWidget *_ringkasan = nullptr;
    QList<AngkaAnimasi *> _angkaUbin;
    QWidget *_tempatKonten = nullptr;
    QPointer<QWidget> _konten;
    QPointer<log_layar::DaftarHari> _daftar;
    QPointer<log_layar::DaftarHari> _lamaDaftar; // the list being replaced, while the new one is built
    QString _tandaSebelum;                       // project, width and name of the list shown
    // What the open project's rows were built from (see _perbaruiKonten).
    QStringList _tandaProyek;
    int _lebarTerakhir = 0;
};

} // namespace lotwise
