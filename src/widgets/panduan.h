#pragma once

// The page guide: a spotlight tour over the current page. The page is dimmed except a rounded
// hole around one marked control (a guide anchor), and a card beside it explains the control,
// step by step, with the texts of services/isi_panduan.
//
// A control is the anchor `id` when its property "titikPanduan" is `id`, or, without that
// property, when its object name is `id` (tandaiPanduan sets the property).

#include <QRect>
#include <QSize>
#include <QString>
#include <QWidget>

#include <QCoroTask>

#include <optional>

#include "services/auth_service.h"

namespace lotwise {

// Marks `w` as the guide anchor `id`.
void tandaiPanduan(QWidget *w, const QString &id);

// The overlay's layout, for a window of `ukuran`.
namespace panduan {

// Below this window width the layout is narrow: the desktop-only steps are left out and the
// narrow texts are used.
inline constexpr int kLebarSempit = 720;
// The hole grows by this on every side of the anchor.
inline constexpr int kTumbuh = 8;
// The card height the placement counts with when it does not know the card's own.
inline constexpr int kTinggiKartu = 230;

// The hole of an anchor at `sasaran` (overlay coordinates): cut to 55 % of the overlay's height
// (its top kept), then inside the overlay; none when nothing of it is left.
std::optional<QRect> lubang(const QRect &sasaran, const QSize &ukuran);
// The card's width: the window's width less 32, within 240 … 380 (never wider than the window).
int lebarKartu(int lebarJendela);
// Where the card of `lebar` × `tinggi` goes beside the hole `r` (the hole already grown): below
// it when there is room, else above it, else beside it (right, or left where the right has no
// room); centred without a hole. Inside the window as far as the window allows.
QPoint letakKartu(const QSize &ukuran, const std::optional<QRect> &r, int lebar, int tinggi = kTinggiKartu);

} // namespace panduan

class Panduan {
public:
    Panduan() = delete;

    // Shows the tour of `kunci` over the window of `konteks`, unless it has no step to show or
    // a tour is already shown.
    static void mulai(QWidget *konteks, const QString &kunci);
    // Shows the tour of `kunci` once per user, after the page has settled: not while a load
    // runs, the task loader, a dialog layer or an alarm window is up.
    static QCoro::Task<void> otomatis(QWidget *konteks, QString kunci, UserSession session);
    // Every automatic tour is offered again.
    static QCoro::Task<void> ulangSemua(UserSession session);

    static bool aktif(); // a tour is shown
    // The visible anchor `id` in the window of `konteks` (the most recent one on the top page),
    // or null.
    static QWidget *cari(QWidget *konteks, const QString &id);
    // "panduan_dilihat_<company>_<username>".
    static QString _kunciPref(const UserSession &session);

    // Tests: the scale of the start delays (1 = real time; 0 = no waiting), and whether the
    // automatic tour runs at all (off under the test runner until a test turns it on).
    static double &skalaTundaUji();
    static bool &otomatisAktif();
};

} // namespace lotwise
