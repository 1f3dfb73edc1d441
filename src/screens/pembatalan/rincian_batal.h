#pragma once

// The cancellation detail dialog (RincianBatal): one cancellation of the list loaded in full from
// Kavera: what was cancelled, when and why, and its money (paid, forfeited, refunded and what is
// still to be paid out). It writes nothing; "Ubah" hands the loaded record back to the list,
// which opens the cancellation form on it. It closes with its page.
//
//   QCoro::Task<std::optional<PembatalanPenjualan>> t = RincianBatal::buka(this, api, baris);
//   const std::optional<PembatalanPenjualan> ubah = co_await std::move(t);

#include <QList>
#include <QPointer>
#include <QString>

#include <QCoroTask>

#include <memory>
#include <optional>
#include <utility>

#include "models/pembatalan.h"
#include "theme.h"
#include "widgets/kartu.h"

class QScrollArea;
class QVBoxLayout;

namespace lotwise {

class DialogMotion;
class IkonBulat;
class KaveraApi;
class TeksTema;
class Tombol;

class RincianBatal : public Kartu {
    Q_OBJECT

public:
    // `hasil` takes the loaded record when the user chooses "Ubah".
    RincianBatal(std::shared_ptr<KaveraApi> api, PembatalanPenjualan baris, QPointer<DialogMotion> dialog,
                 std::shared_ptr<std::optional<PembatalanPenjualan>> hasil = {}, QWidget *parent = nullptr);

    // Opens the dialog over the window of `konteks` and waits for it: the loaded record when the
    // user chose "Ubah", nothing otherwise ("Tutup", the close icon, a tap outside, the page
    // going away).
    static QCoro::Task<std::optional<PembatalanPenjualan>> buka(QWidget *konteks, std::shared_ptr<KaveraApi> api,
                                                                PembatalanPenjualan baris);

    // The line under the title, from the list row: uc_no, cus_nm, and sprop_blok with the
    // cluster in title case (that part trimmed), joined by "  ·  ".
    static QString teksSubjudul(const PembatalanPenjualan &baris);
    // The lines of the information panel: label and value.
    static QList<std::pair<QString, QString>> barisInfo(const PembatalanPenjualan &p);
    // The lines of "Rincian Dana".
    struct BarisDana {
        QString label;
        qint64 jumlah = 0;
        bool tegas = false;
        std::optional<WarnaTema> warna;
    };
    static QList<BarisDana> barisDana(const PembatalanPenjualan &p);

    enum class Keadaan { memuat, gagal, siap };
    Keadaan keadaan() const { return _keadaan; }
    const std::optional<QString> &galat() const { return _galat; }
    const std::optional<PembatalanPenjualan> &rekaman() const { return _rekaman; }
    // The text of the body while it shows a failure ("" otherwise).
    QString teksGalat() const;

    const QPointer<DialogMotion> &dialog() const { return _dialog; }
    QString judul() const;
    QString subjudul() const;
    IkonBulat *tombolTutup() const { return _tutup; }
    Tombol *tombolTutupKaki() const { return _tutupKaki; }
    Tombol *tombolUbah() const { return _ubah; }
    QWidget *isi() const { return _isi; }

    // As "Ubah" does: closes with the loaded record (nothing before it has loaded).
    void ubah();

    QSize sizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int w) const override;

Q_SIGNALS:
    // The load ended (loaded or failed) and its outcome is shown.
    void selesaiMuat();

protected:
    void resizeEvent(QResizeEvent *e) override;

private:
    QCoro::Task<void> _muat();
    void _setIsi(QWidget *isi);
    QWidget *_bangunSiap(const PembatalanPenjualan &p);
    void _tepi();
    int _lebar() const;
    int _tinggiMaks() const;

    std::shared_ptr<KaveraApi> _api;
    PembatalanPenjualan _baris;
    QPointer<DialogMotion> _dialog;
    std::shared_ptr<std::optional<PembatalanPenjualan>> _hasil;
    Keadaan _keadaan = Keadaan::memuat;
    std::optional<QString> _galat;
    std::optional<PembatalanPenjualan> _rekaman;
    bool _sempit = false;

    QWidget *_kepala = nullptr;
    TeksTema *_judul = nullptr;
    TeksTema *_subjudul = nullptr;
    IkonBulat *_tutup = nullptr;
    QScrollArea *_gulir = nullptr;
    QWidget *_bungkusIsi = nullptr;
    QVBoxLayout *_lapisIsi = nullptr;
    QWidget *_isi = nullptr;
    QWidget *_kaki = nullptr;
    Tombol *_tutupKaki = nullptr;
    Tombol *_ubah = nullptr;
    TeksTema *_teksGalat = nullptr;
};

} // namespace lotwise
