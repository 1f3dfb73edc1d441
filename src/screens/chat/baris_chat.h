#pragma once

// The painted rows of the chat panel's room list and people picker: section labels, centred
// notes and rows with an avatar (an icon, or the initial of a name, with an online dot), a title
// (bold when asked), a text at the right, a one-line subtitle and an unread badge. Only the rows
// in view are painted; a change of the data repaints, it builds no widget.

#include <QAbstractScrollArea>
#include <QList>
#include <QString>

#include <functional>

namespace lotwise {

struct BarisChat {
    enum class Jenis { Bagian, Catatan, Isi };
    Jenis jenis = Jenis::Isi;
    QString kunci; // what a tap gives (a room, an employee id)
    QString judul; // the title, or the label's / note's text
    QString sub;   // one line under the title
    QString kanan; // at the right of the title (the time of the last message)
    QString ikon;  // the avatar's icon; empty: the initial of `huruf`
    QString huruf; // the avatar's text
    qreal radius = 22;
    bool online = false;
    bool tebal = false; // bold title and stronger subtitle (unread messages)
    int lencana = 0;    // unread badge, shown above 0

    static BarisChat bagian(const QString &label);
    static BarisChat catatan(const QString &teks);
};

// The initial an avatar shows: the first character of the trimmed text in upper case, "?" when
// it is empty (a surrogate pair stays whole).
QString hurufAvatar(const QString &teks);

class DaftarBarisChat : public QAbstractScrollArea {
    Q_OBJECT

public:
    explicit DaftarBarisChat(QWidget *parent = nullptr);

    void setBaris(QList<BarisChat> baris);
    const QList<BarisChat> &baris() const { return _baris; }
    void setPilih(std::function<void(const QString &kunci)> pilih) { _pilih = std::move(pilih); }

    // The row's rectangle in viewport coordinates; taps a row as the mouse does (tests).
    QRect kotak(int i) const;
    void ketuk(int i);

protected:
    void paintEvent(QPaintEvent *e) override;
    void resizeEvent(QResizeEvent *e) override;
    void mouseMoveEvent(QMouseEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;
    void leaveEvent(QEvent *e) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    int _tinggi(const BarisChat &b) const;
    void _hitung();
    int _di(int y) const;

    QList<BarisChat> _baris;
    QList<int> _atas;
    int _total = 0;
    int _hover = -1;
    std::function<void(const QString &)> _pilih;
};

} // namespace lotwise
