#pragma once

// The page "Pembatalan" (Hal::pembatalan): the cancellations (bookings or contracts called off)
// of one project with the money received, forfeited and refunded. The whole list is fetched in
// one request; the period, the kind, the category and the search act on the loaded rows. Four
// tiles sum the rows shown; the table sorts by any column. A row opens the cancellation detail,
// whose "Ubah" opens the cancellation form; "Buat Pembatalan" opens the form for a new one. The
// list loads again after the form saved. The page itself writes nothing to Kavera.
//
//   shell->dorong(PembatalanScreen::halaman(session, proyekId));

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
#include "models/pembatalan.h"
#include "models/pembatalan_daftar.h"
#include "screens/halaman/halaman_daftar.h"
#include "services/auth_service.h"
#include "widgets/filter_bar.h"

class QLineEdit;
class QScrollArea;
class QVBoxLayout;

namespace lotwise {

class BarFilter;
class IkonBulat;
class KaveraApi;
class KontenShell;
class LapisanMuat;
class MasterData;
class PickerField;
class TeksTema;
class Tombol;
class UbinAngka;

namespace pembatalan {
class TabelBatal;
}

class PembatalanScreen : public QWidget {
    Q_OBJECT

public:
    explicit PembatalanScreen(UserSession session, std::optional<QString> proyekId = std::nullopt,
                              QWidget *parent = nullptr);
    ~PembatalanScreen() override;

    // The page in its content frame (Hal::pembatalan).
    static KontenShell *halaman(const UserSession &session, std::optional<QString> proyekId = std::nullopt);

    // The date-range picker of "Pilih Tanggal" (tests put their own; by default the shared
    // dialog).
    using PilihRentang = std::function<QCoro::Task<std::optional<RentangTanggal>>(QWidget *, PilihanRentang)>;
    static PilihRentang &pemilihRentang();
    // The cancellation form, given the page, the client, the project and the record to change
    // (none: a new cancellation); true when it saved (tests put their own; by default
    // FormPembatalan::buka).
    using BukaForm = std::function<QCoro::Task<bool>(QWidget *, std::shared_ptr<KaveraApi>, Proyek,
                                                     std::optional<PembatalanPenjualan>)>;
    static BukaForm &pembukaForm();

    // ---- state
    const std::shared_ptr<KaveraApi> &api() const { return _api; }
    const std::optional<Proyek> &proyek() const { return _h->proyek(); }
    Periode periode() const { return _periode; }
    const std::optional<RentangTanggal> &rentangKustom() const { return _rentangKustom; }
    const QString &cari() const { return _cari; }
    const QString &jenis() const { return _jenis; }
    const std::optional<QString> &kategori() const { return _kategori; }
    qint64 batas() const { return _batas; }
    const UrutTabel &urut() const { return _urut; }
    bool memuat() const { return _memuat; }
    const std::optional<QString> &galat() const { return _galat; }
    const std::optional<QDateTime> &dimuat() const { return _h->dimuat(); }
    // The rows of the last load that delivered, and whether one has.
    const QList<PembatalanPenjualan> &baris() const { return _baris; }
    bool adaData() const { return _adaData; }
    // How many loads have ended (delivered or failed) and been shown.
    int jumlahSelesai() const { return _jumlahSelesai; }

    // The range of the chosen period, today being `hariIni`.
    std::optional<RentangTanggal> rentang(const QDate &hariIni = QDate::currentDate()) const;
    // The positions in baris() of the rows that pass the period, kind, category and search, in
    // the loaded order, and the same sorted as the table sorts them.
    QList<qsizetype> posisiTampil() const;
    QList<qsizetype> posisiUrut() const;
    // Those rows.
    QList<PembatalanPenjualan> tampil() const;
    QList<PembatalanPenjualan> tampilUrut() const;
    QString teksSubjudul() const { return _h->teksSubjudul(); }
    // The filters in force and the sections of the filter sheet, as the bar shows them.
    QList<FilterAktif> aktif();
    QList<BagianFilter> bagian();

    // ---- parts (tests and the guide read them)
    BarFilter *barFilter() const { return _bar; }
    PickerField *fieldProyek() const { return _h->fieldProyek(); }
    QLineEdit *fieldCari() const { return _editCari; }
    Tombol *tombolMuatUlang() const { return _h->tombolMuatUlang(); }
    IkonBulat *ikonMuatUlang() const { return _h->ikonMuatUlang(); }
    Tombol *tombolBuat() const { return _buatTombol; }
    QWidget *ikonBuat() const { return _buatIkon; }
    LapisanMuat *lapisan() const { return _h->lapisan(); }
    QScrollArea *gulir() const { return _h->gulir(); }
    // The list area's content now (the failure panel, the blank, or the tiles with the table
    // or the empty panel).
    QWidget *daftar() const { return _daftar; }
    // The table now shown (none while a panel stands in its place).
    pembatalan::TabelBatal *tabel() const;
    const QList<UbinAngka *> &ubin() const { return _ubin; }

    // ---- actions
    void segarkan();
    void pilihProyek(const Proyek &p);
    QCoro::Task<void> pilihPeriode(Periode p);
    void setCari(const QString &teks);
    void pilihJenis(const QString &jenis);
    void pilihKategori(std::optional<QString> kategori);
    void setBatas(qint64 n);
    void klikKolom(int kolom);
    void reset();
    QCoro::Task<void> buat();
    QCoro::Task<void> rincian(PembatalanPenjualan p);

Q_SIGNALS:
    // A load ended and its outcome is shown.
    void selesaiMuat();

protected:
    void resizeEvent(QResizeEvent *e) override;

private:
    QCoro::Task<void> _jalankan(int generasi);
    void _bangun();
    void _perbarui();
    void _perbaruiJudul();
    void _perbaruiDaftar();
    QWidget *_bangunDaftar();

    UserSession _session;
    std::shared_ptr<KaveraApi> _api;
    std::unique_ptr<MasterData> _master;
    std::optional<QString> _proyekAwal;
    Periode _periode = Periode::semua;
    std::optional<RentangTanggal> _rentangKustom;
    QString _cari;
    QString _jenis;
    std::optional<QString> _kategori;
    qint64 _batas = 60;
    UrutTabel _urut;
    bool _memuat = false;
    int _generasi = 0;
    int _jumlahSelesai = 0;
    std::optional<QString> _galat;
    QList<PembatalanPenjualan> _baris;
    QList<IndeksBatal> _indeks; // what the filter, the sort and the tiles read, made once per load
    bool _adaData = false;

    HalamanDaftar *_h = nullptr;
    Tombol *_buatTombol = nullptr;
    QWidget *_buatIkon = nullptr;
    BarFilter *_bar = nullptr;
    QLineEdit *_editCari = nullptr;
    QWidget *_tempatDaftar = nullptr;
    QVBoxLayout *_lapisDaftar = nullptr;
    QWidget *_daftar = nullptr;
    QList<UbinAngka *> _ubin;
    QPointer<pembatalan::TabelBatal> _tabel;
};

} // namespace lotwise
