#pragma once

// The message list of one chat room: painted rows in a scroll area, so that a room of thousands
// of messages scrolls at frame rate and a new message, a send's state or a presence change costs
// only the rows it touches (no widget per message, no rebuild per store revision).
//
// The newest message is at the bottom. Each message is preceded by a date line where the day
// changes, and follows the one before it in a run (no new sender line or avatar, a 2 px gap)
// when the same sender wrote it at most 4 whole minutes later. Own messages stand at the right,
// others' at the left; in group rooms others' messages have the sender's avatar column and a
// sender line at the start of a run. A bubble holds the attachment card, the text (plain text,
// selectable with the mouse, copied with Ctrl+C or the context menu) and the time with, for own
// messages, the send state. A failed send has "Gagal terkirim · kirim ulang" below it. With
// older messages on the server the top row is "Muat pesan sebelumnya".

#include <QAbstractScrollArea>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>
#include <QTextLayout>

#include <functional>
#include <memory>
#include <optional>

#include "services/chat.h"

namespace lotwise {

namespace chat {

// Whether `ini` starts with a date line after `sebelum` (none: the first message): it has a time
// and is the first, or the one before has no time, or they fall on different days.
bool adaTanggal(const PesanChat *sebelum, const PesanChat &ini);
// Whether `ini` continues the run of `sebelum`: no date rule applies (both have a time on the
// same day), the same sender, and at most 4 whole minutes later.
bool lanjutRun(const PesanChat *sebelum, const PesanChat &ini);
// "Hari ini" for today, else the long date.
QString teksTanggal(const QDate &tanggal, const QDate &hariIni = QDate::currentDate());
// The status icon of one's own bubble: a check mark once stored, a clock while sending, an error
// outline when the send failed.
QString ikonStatus(StatusPesan status);

} // namespace chat

class DaftarPesan : public QAbstractScrollArea {
    Q_OBJECT

public:
    explicit DaftarPesan(QWidget *parent = nullptr);
    ~DaftarPesan() override;

    // What the list shows. A list that is the same as the one shown (the store did not touch it)
    // costs nothing; otherwise only new or changed rows are measured again, and the view keeps
    // its place: the bottom when it was there, else the row it showed at the top.
    void setPesan(const QList<PesanChat> &pesan);
    void setRuang(bool grup, const QString &saya);
    // The "Muat pesan sebelumnya" row (shown while `adaLagi`, usable while not `memuat`).
    void setAdaLagi(bool adaLagi, bool memuat);

    void setBukaLampiran(std::function<void(const LampiranChat &)> buka) { _bukaLampiran = std::move(buka); }
    void setKirimUlang(std::function<void(const PesanChat &)> ulang) { _ulang = std::move(ulang); }
    void setMuatLagi(std::function<void()> muat) { _muatLagi = std::move(muat); }

    void keBawah();
    bool diBawah() const;

    // ---- reading (tests, benchmarks)
    int jumlah() const { return static_cast<int>(_baris.size()); }
    const PesanChat &pesan(int i) const { return _baris[i].m; }
    bool tanggalDi(int i) const { return _baris[i].tanggal; }
    bool lanjutDi(int i) const { return _baris[i].lanjut; }
    bool pengirimDi(int i) const { return _baris[i].pengirim; }
    // The row's rectangles in viewport coordinates (as scrolled now).
    QRectF kotakGelembung(int i) const;
    QRectF kotakLampiran(int i) const;
    QRectF kotakUlang(int i) const;
    QRectF kotakMuat() const;
    bool adaTombolMuat() const { return _adaLagi; }
    bool muatAktif() const { return _adaLagi && !_memuat; }
    // Rows measured since the list was made (benchmarks and tests see what an update cost).
    int jumlahUkur() const { return _jumlahUkur; }
    qreal tinggiIsi() const { return _tinggiTotal; }
    // The selected text ("" for none) and selecting a message's whole text.
    QString teksTerpilih() const;
    void pilihSemua(int i);

protected:
    void paintEvent(QPaintEvent *e) override;
    void resizeEvent(QResizeEvent *e) override;
    void mousePressEvent(QMouseEvent *e) override;
    void mouseMoveEvent(QMouseEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;
    void mouseDoubleClickEvent(QMouseEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;
    void contextMenuEvent(QContextMenuEvent *e) override;
    void changeEvent(QEvent *e) override;
    void leaveEvent(QEvent *e) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    struct Baris {
        PesanChat m;
        bool sendiri = false;
        bool tanggal = false;
        bool lanjut = false;
        bool pengirim = false; // the sender line and avatar (group rooms, others, start of a run)
        bool terukur = false;
        qreal lebarUkur = -1; // the width the row was measured at
        // Measures relative to the row's top-left, filled by _ukur.
        qreal tinggi = 0;
        QString teksTanggal;
        QString teksPengirim;
        QRectF gelembung;
        QRectF lampiran;
        QRectF teks;
        QRectF jam;
        QRectF ulang;
        qreal tinggiTeks = 0;
    };

    QString _kunci(const PesanChat &m) const;
    void _tandai(int dari);
    void _ukur(Baris &b);
    void _hitungPosisi();
    void _aturGulir();
    qreal _atasIsi() const; // where row 0 starts in content coordinates (bottom alignment)
    int _barisDi(qreal yIsi) const;
    qreal _yBaris(int i) const; // the row's top in viewport coordinates
    QTextLayout *_tataTeks(int i);
    int _posisiTeks(int i, QPointF titikViewport);
    void _lukisBaris(QPainter &p, int i, qreal y);
    void _salin() const;
    void _ukurUlangSemua();

    QList<Baris> _baris;
    QList<PesanChat> _sumber; // the list last given (shared with the store while it is unchanged)
    QList<qreal> _posisi;     // the top of each row in content coordinates (after the "load" row)
    qreal _tinggiTotal = 0;
    bool _grup = true;
    QString _saya;
    bool _adaLagi = false;
    bool _memuat = false;
    int _jumlahUkur = 0;
    std::function<void(const LampiranChat &)> _bukaLampiran;
    std::function<void(const PesanChat &)> _ulang;
    std::function<void()> _muatLagi;

    // Text layouts of the rows being painted, by row key.
    QHash<QString, std::shared_ptr<QTextLayout>> _tata;
    // The selection: a run of one message's text.
    int _pilihBaris = -1;
    int _jangkar = 0;
    int _kursor = 0;
    bool _menyeret = false;
    int _hover = -1;
    QString _hoverBagian;
};

} // namespace lotwise
