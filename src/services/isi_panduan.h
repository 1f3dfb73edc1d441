#pragma once

// The page guide's texts: for each page's guide key, the steps of its tour. Data only.

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace lotwise {

struct LangkahPanduan {
    std::optional<QString> sasaran; // anchor id; none: the page's introduction, no hole
    QString judul;
    QString isi;
    std::optional<QString> isiSempit; // used instead of isi on a narrow layout
    bool desktopSaja = false;         // left out on a narrow layout
};

namespace isi_panduan {

// Every guide key, in the table's order.
const QStringList &kunci();
// The steps of a key as written (empty for an unknown key).
const QList<LangkahPanduan> &langkah(const QString &kunci);
// The steps shown on a layout: on a narrow one without the desktop-only steps and with the
// narrow texts.
QList<LangkahPanduan> langkahTampil(const QString &kunci, bool sempit);

} // namespace isi_panduan

} // namespace lotwise
