#pragma once

// The detail drawer of the booking list: one booking's full record and every action on it
// (copy the number, the order letter, editing the sale, the customer's documents, sharing to
// the team chat).
//
//   auto *laci = new BookingDetailDrawer(baris, api);
//   bingkai->setLaci(laci);   // the page's KontenShell
//   bingkai->bukaLaci();
//   ...
//   laci->setBaris(lain);     // another booking: its detail is loaded
//
// Each opening of the drawer loads the detail again; closing it drops what it showed, and work
// still running then finishes without touching it.

#include <QList>
#include <QPointer>
#include <QProperty>
#include <QString>
#include <QWidget>

#include <QCoroTask>

#include <memory>
#include <optional>

#include "models/booking.h"
#include "shell/halaman.h"

namespace lotwise {

class ArahSwitcher;
class DeretChip;
class IkonBulat;
class KaveraApi;
class Pill;
class TeksTema;
class Tombol;

// One line of a detail panel: the label, the value ("–" when empty) and its style.
struct BarisDetail {
    QString label;
    QString nilai;
    bool redup = false; // a dimmed sub-line
    bool tebal = false; // a bold value in the accent colour

    bool operator==(const BarisDetail &) const = default;
};

namespace booking {

// An amount of the detail: the rupiah form, "–" for 0.
QString jumlah(qint64 n);
// The panels' lines.
QList<BarisDetail> konsumen(const BookingDetail &d);
QList<BarisDetail> unit(const BookingRingkas &b, const BookingDetail &d);
QList<BarisDetail> harga(const BookingDetail &d);
QList<BarisDetail> marketing(const BookingDetail &d);
// One gift row: its values in their order, empty ones and the booking id left out, " · ".
QString hadiah(const Baris &baris, const QString &bookId);
// "Booking <long date>  ·  jatuh tempo dd/MM/yyyy", each part only when its date exists.
QString keteranganTanggal(const BookingRingkas &b);
// The offline mark of the header, as the list's: "offline, data <date> <time>" of the time of
// the cached answers shown.
QString tandaOffline(const QDateTime &sejak);
// The attachment that shares the booking to the team chat.
LampiranChat lampiran(const BookingRingkas &b);

} // namespace booking

class BookingDetailDrawer : public QWidget {
    Q_OBJECT

public:
    BookingDetailDrawer(BookingRingkas baris, std::shared_ptr<KaveraApi> api, QWidget *parent = nullptr);
    ~BookingDetailDrawer() override;

    const BookingRingkas &baris() const { return _baris; }
    // Shows another booking; a row with another id loads its detail again.
    void setBaris(BookingRingkas baris);

    // ---- state (tests read these)
    const std::optional<BookingDetail> &detail() const { return _detail; }
    bool memuat() const { return _memuat; }
    // The failure of the last detail load; empty when it did not fail.
    const QString &galat() const { return _galat; }
    bool membuatSpr() const { return _membuatSpr; }
    bool bolehInput() const { return _bolehInput; }
    bool mengubah() const { return _mengubah; }
    // Whether the drawer is open: in its frame, while the frame shows it; alone, while shown.
    bool terbuka() const;

    // ---- actions
    void muatDetail();
    void salinNomor();
    void tutup();
    void bagikan();
    QCoro::Task<void> spr(bool pratinjau);
    QCoro::Task<void> ubahPenjualan();
    QCoro::Task<void> kelolaBerkas();

    QSize sizeHint() const override;

Q_SIGNALS:
    // The detail load ended (loaded or failed).
    void detailSelesai();
    // The edit of the sale was pushed (tests find the form through the shell).
    void formDibuka(QWidget *halaman);

protected:
    bool event(QEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;
    void paintEvent(QPaintEvent *) override;
    void resizeEvent(QResizeEvent *e) override;

private:
    QCoro::Task<void> _muat(QString id, int putaran);
    QCoro::Task<void> _muatJabatan();
    void _laciBerubah(bool buka);
    void _isiKepala();
    void _perbaruiOffline();
    void _perbaruiTombol();
    void _isiBadan();
    void _tata();
    int _tinggiKepala() const;

    BookingRingkas _baris;
    std::shared_ptr<KaveraApi> _api;
    std::optional<BookingDetail> _detail;
    QString _galat;
    bool _memuat = false;
    bool _membuatSpr = false;
    bool _bolehInput = false;
    bool _mengubah = false;
    int _putaran = 0; // detail loads
    int _bukaan = 0;  // openings: work started in an earlier one stays silent
    bool _perluMuat = false;
    bool _sempit = false;
    QPointer<QObject> _bingkai;

    QWidget *_kepala = nullptr;
    TeksTema *_offline = nullptr;
    QPropertyNotifier _pantauOffline; // the header follows the offline mark
    Tombol *_cetak = nullptr;
    Tombol *_simpan = nullptr;
    Tombol *_ubah = nullptr;
    Tombol *_bagikan = nullptr;
    DeretChip *_aksi = nullptr;
    ArahSwitcher *_badan = nullptr;
};

} // namespace lotwise
