#pragma once

// The read-only views of a mortgage file that the mortgage screens share: one step row of a
// file's vertical timeline (BarisTahapKpr) and the compact dot timeline of its counted steps
// (TitikTahap). Both show their inputs and keep no state; the caller builds them again when the
// inputs change.

#include <QList>
#include <QWidget>

class QVBoxLayout;

#include <functional>
#include <optional>

#include "models/proses_kpr.h"
#include "models/tahap_kpr.h"
#include "theme.h"

namespace lotwise {

class Pill;
class TeksTema;
class Tombol;

// The theme colour of a role.
WarnaTema warnaPeran(PeranWarna peran);

// One step of a file's timeline: the marker column (a circle with a check, a cross or a
// calendar, and the line down to the next row), the name with its badges, the detail line, the
// note, and the "Update" button running `onUpdate` (disabled without one).
class BarisTahapKpr : public QWidget {
    Q_OBJECT

public:
    BarisTahapKpr(const TahapKpr &tahap, bool berikut, bool terakhir, std::function<void()> onUpdate,
                  const std::optional<TahapKpr> &tahapExpired, bool sudahAkad, QWidget *parent = nullptr);

    const kpr::BarisTahap &tampil() const { return _tampil; }
    bool terakhir() const { return _terakhir; }
    TeksTema *teksNama() const { return _nama; }
    TeksTema *teksDetail() const { return _detail; }
    Pill *lencanaStatus() const { return _status; }   // null when none
    Pill *lencanaExpired() const { return _expired; } // null when none
    Tombol *tombolUpdate() const { return _update; }

    // One row per step of the file's timeline, in order, the last one marked; `onUpdate` gets
    // the step to update (none: every button disabled, as while the caller saves).
    static QList<BarisTahapKpr *> untukProses(const ProsesKpr &proses, std::function<void(const TahapKpr &)> onUpdate,
                                              QWidget *parent = nullptr);

protected:
    void changeEvent(QEvent *e) override;
    void resizeEvent(QResizeEvent *e) override;

private:
    void _tataSempit();
    void _buatTombol();
    void _bangunKepala();

    kpr::BarisTahap _tampil;
    bool _berikut;
    bool _terakhir;
    TeksTema *_nama = nullptr;
    TeksTema *_detail = nullptr;
    Pill *_status = nullptr;
    Pill *_expired = nullptr;
    Tombol *_update = nullptr;
    QWidget *_kolom = nullptr;
    QWidget *_kepala = nullptr;
    QVBoxLayout *_blok = nullptr;
    std::function<void()> _onUpdate;
    bool _sempit = false;
};

// The counted steps of a file, left to right: a dot of 12 for each, joined by connectors of 8.
class TitikTahap : public QWidget {
    Q_OBJECT

public:
    explicit TitikTahap(const ProsesKpr &proses, QWidget *parent = nullptr);

    // Tooltip of each dot: the step's name, " · selesai" when done.
    const QStringList &tooltip() const { return _tooltip; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return {0, 12}; }

protected:
    bool event(QEvent *e) override;
    void paintEvent(QPaintEvent *) override;

private:
    struct Titik {
        bool selesai;
        bool ditolak;
        bool telat;
        bool berikut;
    };
    // The scale the dots are drawn at so that they fit the width (at most 1).
    qreal _skala() const;
    QList<Titik> _titik;
    QStringList _tooltip;
};

} // namespace lotwise
