#pragma once

// DaftarOrang: a long list of people painted in one widget: per row the initials, the name and a
// second line. Only the rows in view are painted, and showing another subset of the same people
// (a search) changes a list of positions, so a list of thousands follows every keystroke. Names
// and lines are drawn as plain text. A click (or Enter on the marked row) picks a row.
//
//   auto *d = new DaftarOrang([hidup](int i) { if (hidup) hidup->pilih(i); });
//   d->setOrang(baris);        // once
//   d->setTampil(posisi);      // per keystroke

#include <QList>
#include <QString>
#include <QWidget>

#include <functional>

namespace lotwise {

struct BarisOrang {
    QString nama;
    QString sub;
    QString huruf; // the initials (Inisial::dariNama), made once
};

class DaftarOrang : public QWidget {
    Q_OBJECT

public:
    static constexpr int kTinggiBaris = 56;

    explicit DaftarOrang(std::function<void(int)> pilih, QWidget *parent = nullptr);

    // Every person the list may show; all of them shown.
    void setOrang(QList<BarisOrang> orang);
    // The positions (in setOrang's list) shown, in this order.
    void setTampil(QList<int> posisi);
    const QList<int> &tampil() const { return _tampil; }
    const BarisOrang &orang(int posisi) const { return _orang.at(posisi); }
    // The position of the person in shown row `baris`.
    int posisiBaris(int baris) const { return _tampil.at(baris); }
    // Picks shown row `baris` (as a click on it does).
    void pilihBaris(int baris);
    // The marked row (moved by the arrow keys), -1 when none.
    int tanda() const { return _tanda; }
    void setTanda(int baris);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return {0, 0}; }

protected:
    void paintEvent(QPaintEvent *e) override;
    void mouseMoveEvent(QMouseEvent *e) override;
    void leaveEvent(QEvent *e) override;
    void mousePressEvent(QMouseEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;

private:
    int _barisDi(int y) const;

    std::function<void(int)> _pilih;
    QList<BarisOrang> _orang;
    QList<int> _tampil;
    int _hover = -1;
    int _tekan = -1;
    int _tanda = -1;
};

} // namespace lotwise
