#pragma once

// The page background: one of the pastel themes or the user's own photo, drawn behind the pages
// of the shell and in the previews of the background chooser.

#include <QColor>
#include <QImage>
#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <QCoroTask>

#include <optional>

class QPainter;

namespace lotwise {

class AppSettings;
struct Tok;

// A pastel background theme: its label and its colours (none for "Polos").
struct TemaLatar {
    QString label;
    QList<QColor> warna;

    // The seven themes by index (0 "Aurora" .. 6 "Polos").
    static const QList<TemaLatar> &semua();
    // The theme of a background index; an index outside 0..6 reads as 6 ("Polos").
    static const TemaLatar &dari(int indeks);
};

// Fills `r` with the background: a theme, or (tema none) the user's background of `settings`
// ("Polos" without settings). `foto` is the decoded photo to cover the area with when the
// user's photo is in use (a null image draws nothing under the veil).
void lukisLatar(QPainter &p, const QRectF &r, const TemaLatar &tema, bool gelap, const Tok &t);
void lukisLatarFoto(QPainter &p, const QRectF &r, const QImage &foto, bool gelap, const Tok &t);

// A background view. With a theme it draws that theme; without one it draws the user's
// background from its settings (setSettings, else those of the shell above it), and "Polos"
// without settings in reach. It repaints whenever those settings change.
class LatarPastel : public QWidget {
    Q_OBJECT

public:
    explicit LatarPastel(std::optional<TemaLatar> tema = std::nullopt, QWidget *parent = nullptr);

    const std::optional<TemaLatar> &tema() const { return _tema; }
    void setSettings(const AppSettings *settings);
    // The settings drawn from now: the ones set, else the shell's above, else none.
    const AppSettings *settings() const;
    // The photo as decoded for the current size (null when none is in use or it cannot be read).
    // A newly chosen photo is decoded on a worker; the previous one is drawn until it is ready.
    const QImage &foto() const { return _foto; }
    // A photo is being decoded.
    bool memuatFoto() const { return _memuat; }

    // Places a user's background under every other child of `host`, covering it and following
    // its size; it takes no input.
    static LatarPastel *pasangDi(QWidget *host, const AppSettings *settings = nullptr);

    // A photo file's bytes decoded at a width of at most lebarMaks pixels (orientation applied);
    // null when they cannot be decoded. Safe on any thread.
    static QImage muatFoto(const QByteArray &isi, int lebarMaks);
    // The photo at `path` as muatFoto gives it: the file is read at once (and closed again
    // before the call returns) and decoded on a worker thread; null when it cannot be read.
    static QCoro::Task<QImage> muatFotoDiLatar(QString path, int lebarMaks);

protected:
    bool eventFilter(QObject *obj, QEvent *e) override;
    void paintEvent(QPaintEvent *) override;
    void showEvent(QShowEvent *e) override;

private:
    void _pantau();
    void _muatFotoBilaPerlu();
    QCoro::Task<void> _muatFoto(QString path);

    std::optional<TemaLatar> _tema;
    QPointer<const AppSettings> _settings;
    QPointer<const AppSettings> _dipantau;
    QMetaObject::Connection _sambungan;
    QString _pathFoto;
    QImage _foto;
    int _generasiFoto = 0;
    bool _memuat = false;
};

} // namespace lotwise
