#pragma once

// The update button of the bars and its dialog: shows the release that Kabar::pembaruan
// announces and downloads, checks and installs it on request.

#include <QPointer>
#include <QPropertyNotifier>
#include <QString>
#include <QVariantAnimation>
#include <QWidget>

#include <QCoroTask>

#include <functional>
#include <optional>

#include "services/updater.h"
#include "widgets/kontrol.h"

namespace lotwise {

class BilahProgres;
class DialogMotion;
class ShellHost;

// A pill "Perbarui" in the accent colour while Kabar::pembaruan holds a release; it takes no
// room while there is none (and hides the place it sits in). Appearing and disappearing change
// its width over 300 ms. A click opens the update dialog for that release.
class TombolPembaruan : public KontrolKlik {
    Q_OBJECT

public:
    explicit TombolPembaruan(QWidget *parent = nullptr);

    // Puts one button into each bar of the shell (the top bar and the phone bar).
    static void pasang(ShellHost *shell);

    // The release shown (none: the button is collapsed or collapsing).
    const std::optional<InfoUpdate> &info() const { return _info; }
    // The width fraction shown now (0 collapsed, 1 open).
    qreal nilai() const { return _nilai; }
    // Opens the dialog (as a click does); nothing while no release is shown.
    void klik();

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void diklik() override { klik(); }
    bool bolehTekan() const override { return _info.has_value(); }
    void paintEvent(QPaintEvent *) override;

private:
    void _ikuti();
    void _setNilai(qreal v);
    qreal _lebarPenuh() const;

    std::optional<InfoUpdate> _info;
    QString _label; // kept while collapsing
    qreal _nilai = 0;
    QVariantAnimation _anim;
    QPropertyNotifier _pantau;
};

// The update dialog's content (its surface included), for one release.
class DialogPembaruan : public QWidget {
    Q_OBJECT

public:
    DialogPembaruan(InfoUpdate info, std::function<void()> tutup, QWidget *parent = nullptr);

    const InfoUpdate &info() const { return _info; }
    // The updater used (tests point its addresses and folder elsewhere).
    Updater &updater() { return _updater; }
    // How the downloaded archive is installed; unset: Updater::pasangDanMulaiUlang (the
    // program ends). Tests replace it.
    using Pasang = std::function<void(const Updater &, const QString &arsip)>;
    void setPasang(Pasang pasang) { _pasang = std::move(pasang); }

    // None while idle, else the fraction from 0 to 1.
    const std::optional<double> &kemajuan() const { return _kemajuan; }
    const std::optional<QString> &galat() const { return _galat; }
    // The status line under the bar ("Mengunduh… 40%", "Memasang…"), empty while idle.
    QString teksStatus() const;
    // The error line as shown ("Pembaruan gagal: …"), empty when none.
    QString teksGalat() const;
    bool adaCatatan() const;

    Tombol *tombolNanti() const { return _nanti; }
    Tombol *tombolPerbarui() const { return _perbarui; }

    // Downloads and installs the release (as "Perbarui Sekarang" does).
    QCoro::Task<void> perbarui();

    QSize sizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int w) const override;

protected:
    void paintEvent(QPaintEvent *) override;

private:
    void _setKemajuan(std::optional<double> f);
    void _setGalat(std::optional<QString> teks);
    void _segarkan();

    InfoUpdate _info;
    std::function<void()> _tutup;
    Updater _updater;
    Pasang _pasang;
    std::optional<double> _kemajuan;
    std::optional<QString> _galat;

    TeksTema *_catatan = nullptr;
    BilahProgres *_bilah = nullptr;
    TeksTema *_status = nullptr;
    TeksTema *_teksGalat = nullptr;
    Tombol *_nanti = nullptr;
    Tombol *_perbarui = nullptr;
};

// Opens the update dialog for `info` over the window of `konteks` (a click outside does not
// close it); completes when it closes.
QCoro::Task<void> bukaDialogPembaruan(QWidget *konteks, InfoUpdate info);

} // namespace lotwise
