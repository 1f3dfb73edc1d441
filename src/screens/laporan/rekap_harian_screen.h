#pragma once

// The page "Rekap Penjualan Harian" (Hal::rekapHarian): every money receipt of one project's day
// as Kavera holds it (booking fees, payments, deposits) in receipt-number order, two tiles over
// them, the cashier's corrections of what the back office lacks (kept on this machine only), the
// day's attachments (images and PDF pages) and the export "REKAP UM & UTJ" as a PDF.
//
//   shell->dorong(RekapHarianScreen::halaman(session, proyekId));

#include <QByteArray>
#include <QDate>
#include <QImage>
#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <QCoroTask>

#include <functional>
#include <memory>
#include <optional>

#include "models/master.h"
#include "models/rekap_harian.h"
#include "services/auth_service.h"
#include "services/lampiran_rekap.h"
#include "services/rekap_harian.h"
#include "utils/urut.h"

namespace lotwise {

class ArahSwitcher;
class BarFilter;
class ChipPil;
class DateField;
class HalamanDaftar;
class IkonBulat;
class KaveraApi;
class KontenShell;
class LapisanMuat;
class PesanLaporan;
class PickerField;
class Tombol;
class UbinAngka;

class RekapHarianScreen : public QWidget {
    Q_OBJECT

public:
    explicit RekapHarianScreen(UserSession session, std::optional<QString> proyekId = std::nullopt,
                               QWidget *parent = nullptr);
    ~RekapHarianScreen() override;

    // The page in its content frame (Hal::rekapHarian).
    static KontenShell *halaman(const UserSession &session, std::optional<QString> proyekId = std::nullopt);

    // ---- what the page calls (tests put their own)
    // The day's rows of a project (by default muatRekapHarian).
    using Muat = std::function<QCoro::Task<QList<BarisRekap>>(std::shared_ptr<KaveraApi>, QString, QDate)>;
    static Muat &pemuat();
    // The projects the user may open (by default InfoAkun::akses).
    using BacaProyek = std::function<QCoro::Task<QList<Proyek>>(UserSession)>;
    static BacaProyek &pembacaProyek();
    // The files picked for attaching (by default the native open dialog, several files of
    // "Gambar / PDF").
    using PilihBerkas = std::function<QCoro::Task<QStringList>(QWidget *)>;
    static PilihBerkas &pemilihBerkas();
    // The project's receiving accounts (by default KaveraApi::fetchRekeningProyek).
    using BacaRekening = std::function<QCoro::Task<QList<Rekening>>(std::shared_ptr<KaveraApi>, QString)>;
    static BacaRekening &pembacaRekening();
    // The document (by default buatRekapHarianPdf).
    using BuatPdf = std::function<QCoro::Task<QByteArray>(QList<BarisRekap>, QString, QList<QImage>, QString, QString,
                                                          QString, QString, QDate)>;
    static BuatPdf &pembuatPdf();
    // The preview (by default pratinjau_pdf::pratinjauPdf).
    using Pratinjau = std::function<QCoro::Task<void>(QWidget *, QByteArray, QString, QString)>;
    static Pratinjau &pratinjau();

    // The file name of the export: "Rekap UM UTJ <project in title case> <yyyy-mm-dd>.pdf".
    static QString namaBerkasPdf(const QString &proyek, const QDate &hari);
    // The sort value of a row in a column (0 to 7).
    static NilaiUrut nilai(const BarisRekap &b, int kolom);

    // ---- state
    const std::optional<Proyek> &proyek() const;
    const std::optional<QList<Proyek>> &proyekList() const;
    const QDate &tanggal() const { return _tanggal; }
    bool memuat() const { return _memuat; }
    bool mengekspor() const { return _mengekspor; }
    // The rows of the last completed load as Kavera gives them, or its failure.
    const std::optional<QList<BarisRekap>> &hasil() const { return _hasil; }
    const std::optional<QString> &galat() const { return _galat; }
    // The loaded rows with their corrections, in the load's order.
    QList<BarisRekap> barisTampil() const;
    // The same rows in the table's order.
    QList<BarisRekap> barisTabel() const;
    const UrutTabel &urut() const { return _urut; }
    const QList<LampiranRekap> &lampiran() const { return _lampiran; }
    const UbahanRekap &ubahan() const { return _ubahan; }
    // How many loads have ended (current ones only).
    int jumlahSelesai() const { return _jumlahSelesai; }
    // The "Transaksi" tile's line: "<n> belum ada no. kwitansi", else the day as a long date.
    QString subTransaksi() const;
    // The sum of the shown rows, rounded once to whole rupiah.
    qint64 totalDiterima() const;

    // ---- parts (tests and the guide read them)
    HalamanDaftar *kerangka() const { return _h; }
    LapisanMuat *lapisan() const;
    Tombol *tombolMuatUlang() const;
    IkonBulat *ikonMuatUlang() const;
    Tombol *tombolEkspor() const { return _ekspor; }
    IkonBulat *ikonEkspor() const { return _eksporIkon; }
    PickerField *fieldProyek() const;
    DateField *fieldTanggal() const { return _fieldTanggal; }
    IkonBulat *tombolSebelum() const { return _sebelum; }
    IkonBulat *tombolBerikut() const { return _berikut; }
    QWidget *konten() const;
    QList<UbinAngka *> ubin() const;
    PesanLaporan *pesan() const;
    QList<ChipPil *> chipLampiran() const;
    // The hint above the table ("Ketuk …" on a narrow page, "Klik …" otherwise; none without rows).
    QString teksPetunjuk() const;

    // ---- actions
    void segarkan();
    void pilihProyek(const Proyek &p);
    void gantiTanggal(const QDate &hari);
    void klikJudul(int kolom);
    // As a tap on the k-th row of the table does.
    void ketukBaris(int k);
    // The edit dialog of a row as loaded; stores the correction on "Simpan".
    QCoro::Task<void> ubahBaris(BarisRekap asli);
    QCoro::Task<void> tambahLampiran();
    void hapusLampiran(int i);
    QCoro::Task<void> ekspor();

Q_SIGNALS:
    // A load ended (its outcome is shown).
    void selesaiMuat();
    // Picked files were read (each attached or refused).
    void selesaiLampiran();
    // An export ended (previewed, refused or cancelled).
    void selesaiEkspor();

protected:
    void resizeEvent(QResizeEvent *e) override;

private:
    QCoro::Task<void> _jalankan(int generasi, QString proyekId, QDate hari);
    void _bangun();
    void _perbarui();
    void _perbaruiKonten();
    void _perbaruiTombol();
    QWidget *_bangunIsi();
    QWidget *_bangunTabel(const QList<BarisRekap> &tampil);
    QWidget *_bangunLampiran();

    UserSession _session;
    std::shared_ptr<KaveraApi> _api;
    std::optional<QString> _proyekAwal;
    QDate _tanggal;
    bool _memuat = false;
    bool _mengekspor = false;
    int _generasi = 0;
    int _jumlahSelesai = 0;
    std::optional<QList<BarisRekap>> _hasil;
    // The project and the day of the rows in _hasil.
    QString _proyekHasil;
    QDate _tanggalHasil;
    std::optional<QString> _galat;
    UrutTabel _urut;
    UbahanRekap _ubahan;
    QList<LampiranRekap> _lampiran;

    HalamanDaftar *_h = nullptr;
    BarFilter *_bar = nullptr;
    DateField *_fieldTanggal = nullptr;
    IkonBulat *_sebelum = nullptr;
    IkonBulat *_berikut = nullptr;
    Tombol *_ekspor = nullptr;
    IkonBulat *_eksporIkon = nullptr;
    ArahSwitcher *_switcher = nullptr;
};

} // namespace lotwise
