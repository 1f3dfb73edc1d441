#pragma once

// The parts of the onboarding dialog that answer an item, shared by the dialog and its section
// page: the free-reason dialog, the reason sheet of narrow windows, filling an item at once, and
// the section page itself.

#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <QCoroTask>

#include <memory>
#include <optional>

namespace lotwise {

class KeadaanOnboarding;

// "Alasan lain": a text field under `prompt`; the trimmed text, or nothing ("Batal", closed).
QCoro::Task<std::optional<QString>> alasanLain(QWidget *konteks, QString prompt);

// The reason sheet from the bottom of the window: the chosen reason, the "Alasan lain…" marker
// (KeadaanOnboarding::penandaLain), or nothing when dismissed.
QCoro::Task<std::optional<QString>> pilihAlasanLembar(QWidget *konteks, QString judul, QStringList alasan,
                                                      std::optional<QString> terpilih = std::nullopt);

// Fills item `i` at once: the "Mode demo" notice in a demonstration; else the item's form
// (isiSekarang) or its panel in the "ISI SEKARANG" frame (panelIsi), recording each text it gives.
QCoro::Task<void> isiLangsung(QWidget *konteks, KeadaanOnboarding *keadaan, int i);

// The body of a section page (pages 1 … m): heading, question, explanation, progress, the action
// bar with the select-all box, search and bulk answer, and the rows (a table on wide windows,
// cards on narrow ones), built as they scroll. Rebuilds from the state on every change (once per
// turn of the event loop, updating the rows in place). It shows the section of the page shown
// when it was made; once the dialog has moved to another page it stays as it was (it is leaving).
class HalamanBagian : public QWidget {
    Q_OBJECT

public:
    HalamanBagian(KeadaanOnboarding *keadaan, QWidget *parent = nullptr);
    ~HalamanBagian() override;

    // The search field (null while it is hidden).
    QWidget *kolomCari() const;
    // The rows made so far (table rows or cards), and those placed in the list now.
    int barisDibangun() const;
    int barisDitempatkan() const;

    QSize sizeHint() const override;

protected:
    void resizeEvent(QResizeEvent *e) override;
    void showEvent(QShowEvent *e) override;

private:
    struct Isi;
    std::unique_ptr<Isi> _d;
};

} // namespace lotwise
