#pragma once

// The table of the contract screen and the small cells of its rows and dialogs: the sortable,
// paged table (Tabel), the two-line cell (dua), the payment bar (BilahBayar) and the
// label-and-value row of the dialogs (BarisLabel). They keep only their sort and page state and
// never talk to a server.
//
//   auto *t = new kontrak::Tabel(kolom, kunci, daftar.size(),
//                                      [&](int i) { return selBaris(daftar.at(i)); },
//                                      [&](int i) { buka(daftar.at(i)); }, QStringLiteral("kontrak"));

#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>

#include "utils/urut.h"
#include "widgets/baris_label.h"
#include "widgets/form_parts.h"
#include "widgets/tabel_daftar.h"

class QVBoxLayout;

namespace lotwise {

class BarisDaftar;
class KepalaDaftar;
class TampilLebih;
class TeksDua;
class TeksTema;

namespace kontrak {

// The sort value of a row (by index) in one column; an empty function marks a column that
// cannot be sorted.
using KunciUrut = std::function<NilaiUrut(int)>;

// The rows in the given order, or sorted by the active column (absent values last in both
// directions, equal values in the given order), the first `tampil` of them shown with a
// "show more" footer. Wide: one card with sortable titles; narrow: the list table's sort menu
// and small cards. A tap on a row reports its index.
class Tabel : public QWidget {
    Q_OBJECT

public:
    Tabel(QList<KolomDaftar> kolom, QList<KunciUrut> kunci, int jumlah, std::function<QList<QWidget *>(int)> bangun,
          std::function<void(int)> onTap, const QString &nama, QWidget *parent = nullptr);

    const UrutTabel &urut() const { return _urut; }
    qint64 tampil() const { return _tampil; }
    int jumlah() const { return _jumlah; }
    // Every row index in the order shown.
    QList<int> urutan() const;
    // The indices of the rows shown, in order.
    const QList<int> &barisTampil() const { return _indeksTampil; }

    // As a tap on column i's title does (nothing for a column without a sort key).
    void klikJudul(int i);
    // As the footer does: shows that many rows.
    void setTampil(qint64 n);
    // As a tap on the k-th shown row does.
    void ketuk(int k);

    KepalaDaftar *kepala() const { return _kepala; }
    TampilLebih *kaki() const { return _kaki; }
    QList<BarisDaftar *> baris() const;

protected:
    void resizeEvent(QResizeEvent *e) override;

private:
    void _bangun();

    QList<KolomDaftar> _kolom;
    QList<KunciUrut> _kunci;
    int _jumlah;
    std::function<QList<QWidget *>(int)> _bangunBaris;
    std::function<void(int)> _onTap;
    QString _nama;
    UrutTabel _urut;
    qint64 _tampil;
    bool _sempit = false;
    QList<int> _indeksTampil;
    QVBoxLayout *_lapis;
    QWidget *_kartu = nullptr;
    KepalaDaftar *_kepala = nullptr;
    TampilLebih *_kaki = nullptr;
    QList<QPointer<BarisDaftar>> _baris;
};

// The two-line cell of the lists (teksDua of widgets/form_parts).
inline TeksDua *dua(const QString &judul, const QString &sub = {})
{
    return teksDua(judul, sub);
}

// The payment bar: 120 wide, a 6-high pill filled to persen / 100 on the subtle fill, in the
// success colour from 100 on and in the accent colour below, and 8 to its right the percent to
// the nearest whole number.
class BilahBayar : public QWidget {
    Q_OBJECT

public:
    explicit BilahBayar(double persen, QWidget *parent = nullptr);

    double persen() const { return _persen; }
    QString teks() const;
    QColor warnaIsi() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent *) override;

private:
    QFont _font() const;
    double _persen;
};

// The label-and-value row of the contract dialogs (widgets/baris_label).
using ::lotwise::BarisLabel;

} // namespace kontrak
} // namespace lotwise
