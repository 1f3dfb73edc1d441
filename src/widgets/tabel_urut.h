#pragma once

// A list table whose rows the user orders by a column title: the columns, each column's sort
// value of a row, the row count, the cells of a row and the row's action, all by row index. It
// shows the first 60 rows (the footer adds 100, or all) in one card with sortable titles on a
// wide window and as the list table's sort menu and small cards on a narrow one. The sort and
// the number shown are its own state: they stay while the same table takes new rows (setData,
// after a search or a reload) and start afresh with a new table.
//
//   auto *t = new TabelUrut(kolom, nilai, daftar.size(),
//                           [&](qsizetype i) { return selBaris(daftar.at(i)); },
//                           [&](qsizetype i) { buka(daftar.at(i)); }, QStringLiteral("bf.menunggu"));

#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <optional>

#include "utils/urut.h"
#include "widgets/tabel_daftar.h"

class QVBoxLayout;

namespace lotwise {

class Muncul;
class TampilLebih;

// One column: its title (empty for an action column), its share of the width, whether its
// cells are right-aligned and whether they are amounts (the column then keeps room for a
// ten-digit one). A date column names the size of its cells' regular text (ukuranTanggal) and
// then keeps room for a whole "00/00/0000". A column of texts that break nowhere (a booking
// number) names them (utuh) and keeps room for the widest in the rows' 13.5-pixel semibold.
struct KolomUrut {
    QString label;
    int bobot = 1;
    bool kanan = false;
    bool uang = false;
    qreal ukuranTanggal = 0;
    QStringList utuh = {};
    // A fixed width on a wide window (none: the column takes its share).
    std::optional<int> lebar = std::nullopt;
};

// How the rows enter: the first `jumlah` rows with the appear animation, the k-th at order
// k + `urutanAwal`; later rows appear at once.
struct MunculBaris {
    int jumlah = 14;
    int urutanAwal = 4;
};

class TabelUrut : public QWidget {
    Q_OBJECT

public:
    // The sort value of a row (by index) in one column; an empty function marks a column that
    // cannot be sorted.
    using NilaiKolom = std::function<NilaiUrut(qsizetype)>;
    using SelBaris = std::function<QList<QWidget *>(qsizetype)>;
    using AksiBaris = std::function<void(qsizetype)>;
    // Every row index in the order a sort asks for, when the owner keeps that order ready (its
    // rows' sort values made once per load); nothing: the table sorts by the column's values.
    using UrutanSiap = std::function<std::optional<QList<qsizetype>>(const UrutTabel &)>;

    // The fixed width of an untitled column on a narrow window.
    static constexpr int kLebarAksiSempit = 92;

    TabelUrut(QList<KolomUrut> kolom, QList<NilaiKolom> nilai, qsizetype jumlah, SelBaris sel, AksiBaris aksi,
              const QString &nama, QWidget *parent = nullptr, MunculBaris muncul = {});

    // New rows for the same table (a search or a reload): the sort and the number shown stay.
    // `kolom`, when given, replaces the columns (the same titles, with what the new rows need).
    void setData(QList<NilaiKolom> nilai, qsizetype jumlah, SelBaris sel, AksiBaris aksi,
                 std::optional<QList<KolomUrut>> kolom = std::nullopt);

    // The owner's ready orders, used from the next build on (setData, a sort, the footer).
    void setUrutanSiap(UrutanSiap f) { _urutanSiap = std::move(f); }
    // Gives the cells `sel` made for some row the content of row i; false when it cannot.
    using IsiUlang = std::function<bool(qsizetype, const QList<QWidget *> &)>;
    // With it, later builds (new rows, a sort, the footer) keep the rows on screen and update them
    // in place; only rows beyond them are made.
    void setIsiUlang(IsiUlang f) { _isiUlang = std::move(f); }

    const UrutTabel &urut() const { return _urut; }
    qint64 batas() const { return _batas; }
    qsizetype jumlah() const { return _jumlah; }
    // Every row index in the order shown.
    QList<qsizetype> urutan() const;
    // The indexes of the rows on screen, in order.
    const QList<qsizetype> &barisTampil() const { return _tampil; }
    // The list-table columns of the header and the rows for the window's width.
    QList<KolomDaftar> kolomDaftar(bool sempit) const;

    // As a click on column i's title does (nothing for a column without a sort value).
    void klikJudul(int i);
    // As the footer does: shows that many rows.
    void setBatas(qint64 n);
    // As a click on the k-th shown row does.
    void ketuk(int k);

    KepalaDaftar *kepala() const { return _kepala; }
    TampilLebih *kaki() const { return _kaki; }
    QList<BarisDaftar *> baris() const;

protected:
    void resizeEvent(QResizeEvent *e) override;

private:
    void _bangun();
    // The rows on screen updated in place for the current rows; false (nothing changed) when a
    // row's cells cannot be.
    bool _bangunUlang();
    KepalaDaftar *_buatKepala(const QList<KolomDaftar> &kolom, QWidget *kartu);
    Muncul *_buatBaris(qsizetype k, qsizetype n, const QList<KolomDaftar> &kolom, QWidget *kartu);
    TampilLebih *_buatKaki(qsizetype n, qsizetype semua);

    QList<KolomUrut> _kolom;
    QList<NilaiKolom> _nilai;
    qsizetype _jumlah;
    SelBaris _sel;
    AksiBaris _aksi;
    UrutanSiap _urutanSiap;
    IsiUlang _isiUlang;
    QString _nama;
    MunculBaris _muncul;
    UrutTabel _urut;
    qint64 _batas;
    bool _sempit = false;
    QList<qsizetype> _tampil;
    QVBoxLayout *_lapis;
    KepalaDaftar *_kepala = nullptr;
    TampilLebih *_kaki = nullptr;
    QList<QPointer<BarisDaftar>> _baris;
    // The card of the rows and the rows' wrappers, kept for an update in place.
    QPointer<QWidget> _kartu;
    QVBoxLayout *_lapisKartu = nullptr;
    QList<QPointer<Muncul>> _wadah;
};

} // namespace lotwise
