#pragma once

// The summary tile of the list pages: a card with the icon beside the label over a large value,
// and an optional note under it (up to two lines, cut with an ellipsis). The emphasised tile is
// drawn in the accent colours. The value is a whole number shown through a format, counting to
// each new value, or a waiting text in its place ("Memuat…", "–"); on a narrow window it shrinks
// to fit its width.
//
//   auto *u = new UbinRingkas(QStringLiteral("Total Tagihan"), QStringLiteral("receipt_long"), false, sempit,
//                             [](qint64 n) { return rupiah(n); });
//   u->setNilai(total);
//   u->setTeksTunggu(QStringLiteral("Memuat…"));

#include <QString>

#include <optional>

#include "theme.h"
#include "widgets/kartu.h"
#include "widgets/motion.h"

namespace lotwise {

class TeksTema;

class UbinRingkas : public Kartu {
    Q_OBJECT

public:
    UbinRingkas(const QString &label, const QString &ikon, bool sorot, bool sempit, AngkaAnimasi::Format format,
                QWidget *parent = nullptr);

    const QString &label() const { return _label; }
    bool sorot() const { return _sorot; }
    void setNilai(qint64 nilai);
    qint64 nilai() const;
    // While not empty it stands in place of the number.
    void setTeksTunggu(const QString &teks);
    // The value as shown (the waiting text, or the number through the format).
    QString teksNilai() const;
    // The note under the value; none hides it.
    void setCatatan(const std::optional<QString> &catatan);
    std::optional<QString> catatan() const;
    AngkaAnimasi *angka() const { return _angka; }

private:
    QString _label;
    bool _sorot;
    AngkaAnimasi::Format _format;
    AngkaAnimasi *_angka;
    TeksTema *_catatan;
};

} // namespace lotwise
