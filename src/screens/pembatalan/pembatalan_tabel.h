#pragma once

// The table of the cancellation list and the cells of its rows: the header and rows of the shared
// list table over the sorted, shown cancellations with the "show more" footer (TabelBatal), the
// seven cells of one row (selBatal) and the category cell whose reason shows whole on hover
// (SelKeterangan). The page owns the sort and the row limit; the table reports taps.
//
//   auto *t = new pembatalan::TabelBatal(tampil, urut, batas, onUrut, onBatas, onTap);

#include <QList>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <QWidget>

#include <functional>

#include "models/pembatalan.h"
#include "utils/urut.h"
#include "widgets/form_parts.h"
#include "widgets/tabel_daftar.h"

class QVBoxLayout;

namespace lotwise {

class BarisDaftar;
class KepalaDaftar;
class TampilLebih;

namespace pembatalan {

// The seven columns: number and date, customer and unit, what was cancelled, category and
// reason, received, forfeited, refunded.
const QList<KolomDaftar> &kolom();

// The unit line of a row: sprop_blok and the cluster in title case, the non-empty ones joined
// by " · ".
QString teksUnit(const PembatalanPenjualan &p);

// The category cell: uc_ket ("–" when empty) over the reason; hovering it for 500 ms shows the
// reason whole in a tooltip, as plain text.
class SelKeterangan : public TeksDua {
    Q_OBJECT

public:
    SelKeterangan(const QString &kategori, const QString &keterangan, QWidget *parent = nullptr);

    const QString &keterangan() const { return _keterangan; }
    // The tooltip's text as handed to Qt: the reason escaped, so that text which looks like
    // markup shows as written; empty without a reason.
    QString teksTooltip() const;
    static constexpr int kTundaMs = 500;

protected:
    bool event(QEvent *e) override;
    void enterEvent(QEnterEvent *e) override;
    void leaveEvent(QEvent *e) override;

private:
    QString _keterangan;
    QTimer _tunda;
    bool _diAtas = false;
};

// The cells of one row, in column order.
QList<QWidget *> selBatal(const PembatalanPenjualan &p);

// The shown rows of the list: the first `batas` of `baris` (already sorted) under the header,
// one card on a wide window, small cards under a sort bar on a narrow one, and the "show more"
// footer counting "pembatalan". Every header sorts; a tap on a row reports its record.
class TabelBatal : public QWidget {
    Q_OBJECT

public:
    TabelBatal(QList<PembatalanPenjualan> baris, UrutTabel urut, qint64 batas, std::function<void(int)> onUrut,
               std::function<void(qint64)> onBatas, std::function<void(const PembatalanPenjualan &)> onTap,
               QWidget *parent = nullptr);

    // The records of the rows shown, in order.
    QList<PembatalanPenjualan> tampil() const;
    qsizetype jumlah() const { return _baris.size(); }
    const UrutTabel &urut() const { return _urut; }

    // As a tap on the k-th shown row does.
    void ketuk(int k);
    // As a tap on column i's title does.
    void klikJudul(int i);

    KepalaDaftar *kepala() const { return _kepala; }
    TampilLebih *kaki() const { return _kaki; }
    QList<BarisDaftar *> barisDaftar() const;
    // The cells of the k-th shown row.
    QList<QWidget *> sel(int k) const;

protected:
    void resizeEvent(QResizeEvent *e) override;

private:
    void _bangun();

    QList<PembatalanPenjualan> _baris;
    UrutTabel _urut;
    qint64 _batas;
    std::function<void(int)> _onUrut;
    std::function<void(qint64)> _onBatas;
    std::function<void(const PembatalanPenjualan &)> _onTap;
    bool _sempit = false;
    QVBoxLayout *_lapis;
    KepalaDaftar *_kepala = nullptr;
    TampilLebih *_kaki = nullptr;
    QList<QPointer<BarisDaftar>> _barisDaftar;
    QList<QList<QPointer<QWidget>>> _sel;
};

} // namespace pembatalan
} // namespace lotwise
