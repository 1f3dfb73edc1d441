#pragma once

// A content page shown outside the shell (above the onboarding dialog): a bar with a back link
// under a given label, the window drag area and the caption buttons, and below it the hosted
// page. The page's content frame (KontenShell) registers with the container instead of a shell:
// its back action runs from the link, and when the page closes itself the container closes.

#include <QPointer>
#include <QString>
#include <QWidget>

namespace lotwise {

class KontenShell;
class Tombol;

class WadahKonten : public QWidget {
    Q_OBJECT

public:
    explicit WadahKonten(QWidget *isi, const QString &labelKembali = QStringLiteral("Kembali ke onboarding"),
                         QWidget *parent = nullptr);
    ~WadahKonten() override;

    QWidget *isi() const { return _isi; }
    Tombol *tombolKembali() const { return _tombolKembali; }
    // The content frame registered with the container, or null.
    KontenShell *bingkai() const;

    // The back link: the registered frame's back action when it has one, else tutup().
    void kembali();
    // Closes the container (emits ditutup once).
    void tutup();
    bool tertutup() const { return _tertutup; }

    // The nearest container above `w`, stopping at a shell (a page inside a shell belongs to it).
    static WadahKonten *dari(const QWidget *w);

    // Called by KontenShell: the container remembers the last frame registered with it and
    // forgets it on its unregistration.
    void daftarBingkai(KontenShell *bingkai);
    void lepasBingkai(KontenShell *bingkai);

    static constexpr int kTinggiBar = 56;

Q_SIGNALS:
    void ditutup();

protected:
    void paintEvent(QPaintEvent *) override;

private:
    QPointer<QWidget> _isi;
    Tombol *_tombolKembali = nullptr;
    QPointer<KontenShell> _bingkai;
    bool _tertutup = false;
};

} // namespace lotwise
