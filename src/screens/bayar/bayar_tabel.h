#pragma once

// The tables of the customer-payments page: the head with its sortable column titles (Kepala),
// the contract row with its pay button (BarisKontrak) and the payment row with its receipt and
// edit actions (BarisRiwayat). They keep no state of the page: the page hands them their values
// and actions and builds them again when it redraws.

#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

#include "models/bayar.h"
#include "models/bayar_daftar.h"
#include "utils/urut.h"
#include "widgets/tabel_daftar.h"

namespace lotwise {

class BilahProgres;
class IkonBulat;
class KepalaDaftar;
class TeksDua;
class TeksTema;
class Tombol;

namespace bayar {

// One column: its sort key, title, weight and whether it is right-aligned.
struct Kolom {
    QString kunci;
    QString judul;
    int bobot = 1;
    bool kanan = false;
};

// The columns of the contracts table and of the history table.
const QList<Kolom> &kolomKontrak();
const QList<Kolom> &kolomRiwayat();
// The room kept at the right of each table for the row actions.
inline constexpr int kLebarAksiKontrak = 92;
inline constexpr int kLebarAksiRiwayat = 120;

// The list-table columns of a table: the page's columns and a last, untitled one of `lebarAksi`.
QList<KolomDaftar> kolomDaftar(const QList<Kolom> &kolom, int lebarAksi);

// The head of a table (guide anchor "tabel"): on a wide window a sortable title per column, on a
// narrow one the list head's sort menu ("URUTKAN"). A click gives UrutTabel::klik of the column's
// key to `onUrut`.
class Kepala : public QWidget {
    Q_OBJECT

public:
    Kepala(QList<Kolom> kolom, int lebarAksi, UrutTabel urut, bool sempit,
           std::function<void(const UrutTabel &)> onUrut, QWidget *parent = nullptr);

    const UrutTabel &urut() const { return _urut; }
    // As a click on the title of the column with that key does.
    void klik(const QString &kunci);
    KepalaDaftar *kepala() const { return _kepala; }

private:
    QList<Kolom> _kolom;
    UrutTabel _urut;
    std::function<void(const UrutTabel &)> _onUrut;
    KepalaDaftar *_kepala;
};

// The unit line of a contract: sprop_blok, " · " and sprop_cluster in title case.
QString unitKontrak(const KontrakBayar &k);
// The unit line of a payment: no_unit, " · " and sprop_cluster in title case.
QString unitBayar(const PembayaranKonsumen &p);
// The note of a payment before its first "*", trimmed.
QString catatanBayar(const PembayaranKonsumen &p);

// One contract row. A click on the row outside the pay button opens; the pay button ("Bayar",
// disabled when the contract is paid off) pays.
class BarisKontrak : public QWidget {
    Q_OBJECT

public:
    // `tanggalTerakhir`: the date of the contract's last payment (DataBayar::terakhir).
    BarisKontrak(KontrakBayar kontrak, const IndeksTagihan &angka, std::optional<QDateTime> tanggalTerakhir,
                 bool terakhir, bool sempit, std::function<void()> onBuka, std::function<void()> onBayar,
                 QWidget *parent = nullptr);

    const KontrakBayar &kontrak() const { return _kontrak; }
    const AngkaTagihan &angka() const { return _angka; }
    Tombol *tombolBayar() const { return _bayar; }
    BilahProgres *bilah() const { return _bilah; }
    // The texts of the paid and rest cells as shown.
    QString teksDibayar() const;
    QString teksSisa() const;
    // As a click on the row does.
    void buka();

protected:
    void paintEvent(QPaintEvent *) override;
    void enterEvent(QEnterEvent *e) override;
    void leaveEvent(QEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;

private:
    KontrakBayar _kontrak;
    AngkaTagihan _angka;
    bool _terakhir;
    bool _sempit;
    bool _hover = false;
    std::function<void()> _onBuka;
    Tombol *_bayar = nullptr;
    BilahProgres *_bilah = nullptr;
    TeksTema *_dibayar = nullptr;
    TeksTema *_sisa = nullptr;
    QWidget *_subDibayar = nullptr;
};

// One payment row with its three actions: print ("Cetak kuitansi"), download ("Unduh kuitansi
// (PDF)") and the edit-or-delete menu, which the page makes (`menu`) and the row places.
class BarisRiwayat : public QWidget {
    Q_OBJECT

public:
    BarisRiwayat(PembayaranKonsumen bayar, bool terakhir, bool sempit, std::function<void(bool cetak)> onKuitansi,
                 QWidget *menu, QWidget *parent = nullptr);

    const PembayaranKonsumen &bayar() const { return _bayar; }
    IkonBulat *tombolCetak() const { return _cetak; }
    IkonBulat *tombolUnduh() const { return _unduh; }
    QWidget *menu() const { return _menu; }
    // The cell of the note, whose tooltip is the whole note (wide window only).
    QWidget *selKeterangan() const { return _keterangan; }

protected:
    void paintEvent(QPaintEvent *) override;

private:
    PembayaranKonsumen _bayar;
    bool _terakhir;
    bool _sempit;
    IkonBulat *_cetak = nullptr;
    IkonBulat *_unduh = nullptr;
    QWidget *_menu = nullptr;
    QWidget *_keterangan = nullptr;
};

} // namespace bayar
} // namespace lotwise
