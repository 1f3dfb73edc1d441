#pragma once

#include <QList>
#include <QPointer>
#include <QSize>
#include <QString>
#include <QVariant>
#include <QWidget>

#include <optional>
#include <utility>

#include "widgets/kartu.h"
#include "widgets/kontrol.h"

class QScrollArea;
class QVBoxLayout;

namespace lotwise {

class DialogMotion;
class IkonBulat;
class Pill;
class TeksTema;

// The frame of the modal dialogs of the sales pages: 680 wide unless set (narrower where the
// window is), as tall as its content: a header with the title, the subtitle, an optional status
// pill and a close button (tooltip "Tutup", closing without a value), a scrolling body and an
// optional footer under a hairline.
class KerangkaDialog : public Kartu {
    Q_OBJECT

public:
    KerangkaDialog(const QString &judul, const QString &subjudul, Pill *status, QPointer<DialogMotion> dialog,
                   QWidget *parent = nullptr);

    // The body (taken over; the previous one is deleted) and the footer.
    void setIsi(QWidget *isi);
    void setKaki(QWidget *kaki);
    QWidget *isi() const { return _isi; }
    IkonBulat *tombolTutup() const { return _tutup; }
    const QPointer<DialogMotion> &dialog() const { return _dialog; }
    QString judul() const;
    QString subjudul() const;
    TeksTema *teksJudul() const { return _judul; }
    // A new subtitle (a dialog that follows its data while open); hidden when empty.
    void setSubjudul(const QString &subjudul);
    Pill *status() const { return _status; }
    // Sizes the frame again after its content changed.
    void tataUlang();
    // The widest the frame gets (680 unless set).
    void setLebarMaks(int lebar)
    {
        _lebarMaks = lebar;
        tataUlang();
    }

    // A widget before the title in the header (a record's picture), with 14 of space after it;
    // taken over. One at most: a second call replaces the first.
    void setDepanKepala(QWidget *w);

    // The frame as high as its window less 80, bounded to [terendah, tertinggi], whatever its
    // content asks (the body scrolls), instead of the content's own height. With `palingTinggi`
    // that height is only the most: a shorter content gives a shorter frame.
    void setTinggiIkutJendela(int terendah, int tertinggi, bool palingTinggi = false)
    {
        _tinggiJendela = std::pair{terendah, tertinggi};
        _tinggiPalingTinggi = palingTinggi;
        tataUlang();
    }

    // A hairline under the header, the body starting 16 below it.
    void setGarisKepala();

    QSize sizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int w) const override;

protected:
    void resizeEvent(QResizeEvent *e) override;
    // The holder of the body (the parent its content is made on).
    QWidget *bungkusIsi() const { return _bungkusIsi; }

private:
    int _lebar() const;
    int _tinggiIsi(int w) const;
    void _tepi();

    QPointer<DialogMotion> _dialog;
    std::optional<std::pair<int, int>> _tinggiJendela;
    bool _tinggiPalingTinggi = false;
    QWidget *_kepala;
    QPointer<QWidget> _depanKepala;
    TeksTema *_judul;
    TeksTema *_subjudul;
    Pill *_status;
    IkonBulat *_tutup;
    QScrollArea *_gulir;
    QWidget *_bungkusIsi;
    QVBoxLayout *_lapisIsi;
    QWidget *_isi = nullptr;
    QWidget *_garis = nullptr;
    QWidget *_garisKepala = nullptr;
    QWidget *_kaki = nullptr;
    bool _sempit = false;
    int _lebarMaks = 680;
};

// One button of a dialog's footer: it closes the dialog with `nilai` (none: without a value).
struct TombolKaki {
    QString label;
    std::optional<QVariant> nilai;
    GayaTombol gaya = GayaTombol::bawaan();
    QString ikon = {};
    QString nama = {}; // object name (tests find the button by it)
};

// A footer of buttons set right, `jarak` apart, each closing `dialog` with its value.
QWidget *buatKakiDialog(QPointer<DialogMotion> dialog, const QList<TombolKaki> &tombol, int jarak = 10);

} // namespace lotwise
