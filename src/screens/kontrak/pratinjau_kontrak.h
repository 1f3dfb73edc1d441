#pragma once

// The dialog "Kontrak Baru" (PratinjauKontrak): a booking ready for a contract shown the way
// Kavera's contract form takes it, the number Kavera proposes for the chosen contract date, and
// the create of the contract (PPJB) after a confirmation. Also the payment-schedule table
// (TabelJadwal) the contract detail dialog shares.
//
//   QCoro::Task<std::optional<bool>> t = PratinjauKontrak::buka(this, booking, api, proyekId,
//                                                               [hidup] { if (hidup) hidup->segarkan(); });
//   const std::optional<bool> dibuat = co_await t;   // true: created; false: "Tutup"; none: closed

#include <QDate>
#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <QCoroTask>

#include <functional>
#include <memory>
#include <optional>

#include "models/booking.h"
#include "models/kontrak.h"
#include "models/kontrak_daftar.h"
#include "utils/urut.h"
#include "widgets/kerangka_dialog.h"
#include "widgets/kontrol.h"

class QScrollArea;
class QVBoxLayout;

namespace lotwise {

class DialogMotion;
class IkonBulat;
class BarisLabel;
class KaveraApi;
class PantauPerubahan;
class Pill;
class TeksTema;
class Tombol;

class MunculAnak;

// The payment-schedule table of the contract dialogs, on a panel with rounded corners; wide:
// "#", "JENIS", "JATUH TEMPO", "%", "NOMINAL"; narrow: "#", "JENIS · TEMPO", "NOMINAL". A tap on
// a heading steps its sort (ascending, descending, the given order).
class TabelJadwal : public QWidget {
    Q_OBJECT

public:
    explicit TabelJadwal(QList<BarisJadwal> jadwal, QWidget *parent = nullptr);

    const UrutTabel &urut() const { return _urut; }
    // The rows in the order shown.
    QList<BarisJadwal> tampil() const;
    void klikJudul(int i);
    // The texts of the shown row k, one per column.
    QStringList teksBaris(int k) const;

protected:
    void paintEvent(QPaintEvent *) override;
    void resizeEvent(QResizeEvent *e) override;

private:
    void _bangun();

    QList<BarisJadwal> _jadwal;
    UrutTabel _urut;
    bool _sempit = false;
    QVBoxLayout *_lapis;
    QList<QStringList> _teks;
};

class PratinjauKontrak : public KerangkaDialog {
    Q_OBJECT

public:
    // Called when the contract was made, or may have been made (no answer in time), also after
    // the dialog has gone: the opening page reloads then.
    using OnBerubah = std::function<void()>;

    PratinjauKontrak(BookingSiapKontrak booking, std::shared_ptr<KaveraApi> api, QString proyekId,
                     QPointer<DialogMotion> dialog, OnBerubah onBerubah = {}, QWidget *parent = nullptr);
    ~PratinjauKontrak() override;

    // Opens the dialog over the window of `konteks`; it closes with the page of `konteks`.
    // true: the contract was created; false: "Tutup"; none: its close button or a tap outside.
    static QCoro::Task<std::optional<bool>> buka(QWidget *konteks, BookingSiapKontrak booking,
                                                 std::shared_ptr<KaveraApi> api, QString proyekId,
                                                 OnBerubah onBerubah = {});

    // The date picker of "Ubah" (tests put their own): the initial date and the bounds; none
    // when cancelled.
    using PilihTanggal = std::function<QCoro::Task<std::optional<QDate>>(QWidget *, QDate, QDate, QDate)>;
    static PilihTanggal &pemilihTanggal();
    // The confirmation "Buat kontrak?" (tests put their own); true only for "Iya, Buat Kontrak".
    using Konfirmasi = std::function<QCoro::Task<bool>(QWidget *, QString)>;
    static Konfirmasi &konfirmasi();

    // ---- state
    const BookingSiapKontrak &booking() const { return _booking; }
    const QDate &tanggal() const { return _tanggal; }
    bool sibuk() const { return _sibuk; }
    const std::optional<QString> &galat() const { return _galat; }
    // The detail has arrived (and can be read), failed, or neither yet.
    bool adaDetail() const { return _detail.has_value(); }
    const std::optional<QString> &galatDetail() const { return _galatDetail; }
    const std::optional<BookingDetail> &detail() const { return _detail; }
    // The number line as shown.
    QString teksNomor() const;
    // How many number fetches have ended (tests wait for it).
    int nomorSelesai() const { return _nomorSelesai; }

    // ---- parts
    Tombol *tombolBuat() const { return _buat; }
    Tombol *tombolTutupKaki() const { return _tutupKaki; }
    Tombol *tombolUbah() const { return _ubah; }
    TeksTema *teksGalat() const { return _teksGalat; }

    // ---- actions
    QCoro::Task<void> pilihTanggal();
    // Sets the contract date as a picked one does and fetches the number again.
    void setTanggal(const QDate &tanggal);
    QCoro::Task<void> buat();

Q_SIGNALS:
    // The body was rebuilt (the detail arrived, or a number fetch or a create ended).
    void berubah();

protected:
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    QCoro::Task<void> _muatDetail();
    QCoro::Task<void> _muatNomor();
    void _bangunIsi();
    void _perbaruiNomor();
    void _perbaruiTombol();
    void _setGalat(std::optional<QString> galat);

    BookingSiapKontrak _booking;
    std::shared_ptr<KaveraApi> _api;
    QString _proyekId;
    OnBerubah _onBerubah;
    QDate _tanggal;
    std::optional<BookingDetail> _detail;
    std::optional<QString> _galatDetail;
    KeadaanNomor _keadaanNomor = KeadaanNomor::memuat;
    QString _nomor;
    int _generasiNomor = 0;
    int _nomorSelesai = 0;
    bool _sibuk = false;
    std::optional<QString> _galat;

    BarisLabel *_barisNomor = nullptr;
    BarisLabel *_barisTanggal = nullptr;
    TeksTema *_teksGalat = nullptr;
    MunculAnak *_munculGalat = nullptr; // the error text, growing and shrinking into place
    Tombol *_ubah = nullptr;
    Tombol *_buat = nullptr;
    Tombol *_tutupKaki = nullptr;
    PantauPerubahan *_pantau = nullptr;
};

} // namespace lotwise
