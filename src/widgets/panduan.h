#pragma once

// The page guide: a spotlight tour over the current page. The page is dimmed except a rounded
// hole around one marked control (a guide anchor), and a card beside it explains the control,
// step by step, with the texts of services/isi_panduan.
//
// A control is the anchor `id` when its property "titikPanduan" is `id`, or, without that
// property, when its object name is `id` (tandaiPanduan sets the property).

#include <QString>
#include <QWidget>

#include <QCoroTask>

#include "services/auth_service.h"

namespace lotwise {

// Marks `w` as the guide anchor `id`.
void tandaiPanduan(QWidget *w, const QString &id);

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
