#pragma once

// The tables of the deposits page: the columns of both tables, the contract row with its pay
// button (BarisKontrak) and the payment row with its receipt and edit actions (BarisRiwayat).
// Both are list-table rows (BarisDaftar): aligned columns on a wide window, a small card on a
// narrow one. They keep no state of the page: the page hands them their values and actions and
// builds them again when it redraws.

#include <QList>
#include <QString>
#include <QWidget>

#include <functional>

#include "models/titipan.h"
#include "models/titipan_daftar.h"
#include "widgets/tabel_daftar.h"

namespace lotwise {

class IkonBulat;
class TeksDua;
class TeksTema;
class Tombol;

namespace titipan {

// The columns of the contracts table ("Konsumen · Kontrak", "Unit", "Total Titipan", "Sudah
// Dibayar", "Sisa" and the pay column of 96) and of the history table ("No. Bukti · Tanggal",
// "Konsumen · Unit", "Kontrak · Keterangan", "Metode", "Nominal · Petugas" and the actions
// column of 120), with their least widths at the text size in force. The history's voucher and
// method columns also keep room for the longest word of those cells among `isi`, the rows shown.
QList<KolomDaftar> kolomKontrak();
QList<KolomDaftar> kolomRiwayat(const QList<PembayaranTitipan> &isi = {});

// The second line of a contract's unit cell (under the block): the cluster in title case and the
// type, the non-empty ones joined by " · ".
QString unitKontrak(const KontrakTitipan &k);
// The first line of a payment's first cell under its voucher number: the date and "Kuitansi "
// with the receipt number, the non-empty ones joined by " · ".
QString infoBukti(const PembayaranTitipan &p);
// The clerk, followed by " · <n> termin" when the payment covers two terms or more.
QString infoPetugas(const PembayaranTitipan &p);

// One contract row. A tap on the row outside the pay button opens the detail; "Bayar" (usable
// only while something remains) opens the payment form.
class BarisKontrak : public BarisDaftar {
    Q_OBJECT

public:
    BarisKontrak(KontrakTitipan kontrak, const IndeksKontrakTitipan &angka, bool terakhir, std::function<void()> onBuka,
                 std::function<void()> onBayar, QWidget *parent = nullptr);

    const KontrakTitipan &kontrak() const { return _kontrak; }
    Tombol *tombolBayar() const { return _bayar; }
    TeksTema *selDibayar() const { return _dibayar; }
    TeksTema *selSisa() const { return _sisa; }
    TeksDua *selUnit() const { return _unit; }

private:
    struct Sel;
    BarisKontrak(KontrakTitipan kontrak, Sel sel, bool terakhir, std::function<void()> onBuka, QWidget *parent);

    KontrakTitipan _kontrak;
    Tombol *_bayar = nullptr;
    TeksTema *_dibayar = nullptr;
    TeksTema *_sisa = nullptr;
    TeksDua *_unit = nullptr;
};

// One payment row with its three actions: print ("Cetak kuitansi"), download ("Unduh kuitansi
// (PDF)") and the edit-or-delete menu, which the page makes (`menu`) and the row places. It has
// no tap action.
class BarisRiwayat : public BarisDaftar {
    Q_OBJECT

public:
    // `kolom`: the table's columns (kolomRiwayat of the rows shown); empty: this row's own.
    BarisRiwayat(PembayaranTitipan bayar, bool terakhir, std::function<void(bool cetak)> onKuitansi, QWidget *menu,
                 QList<KolomDaftar> kolom = {}, QWidget *parent = nullptr);

    const PembayaranTitipan &bayar() const { return _bayar; }
    IkonBulat *tombolCetak() const { return _cetak; }
    IkonBulat *tombolUnduh() const { return _unduh; }
    QWidget *menu() const { return _menu; }
    // The cell of the contract and note, whose tooltip is the whole note.
    TeksDua *selKeterangan() const { return _keterangan; }
    TeksDua *selNominal() const { return _nominal; }
    TeksDua *selBukti() const { return _bukti; }

private:
    struct Sel;
    BarisRiwayat(PembayaranTitipan bayar, Sel sel, QList<KolomDaftar> kolom, bool terakhir, QWidget *parent);

    PembayaranTitipan _bayar;
    IkonBulat *_cetak = nullptr;
    IkonBulat *_unduh = nullptr;
    QWidget *_menu = nullptr;
    TeksDua *_keterangan = nullptr;
    TeksDua *_nominal = nullptr;
    TeksDua *_bukti = nullptr;
};

} // namespace titipan
} // namespace lotwise
