#pragma once
// Snapshots of control tests: pictures land in <build>/snapshots/controles/
// (the test binaries live in <build>/tests), to be looked at; assertions carry
// the tests. The environment gives every control test DejaVu Sans at device
// pixel ratio 1.

#include <QApplication>
#include <QDir>
#include <QFont>
#include <QImage>
#include <QWidget>
#include <gtest/gtest.h>

namespace mesalto::teste {

inline QString PastaRetratos()
{
    QDir d(QCoreApplication::applicationDirPath());
    d.cdUp();
    const QString pasta = d.absoluteFilePath(QStringLiteral("snapshots/controles"));
    QDir().mkpath(pasta);
    return pasta;
}

// The widget's picture (QWidget::grab), saved as <nome>.png.
inline QImage Retratar(QWidget* w, const QString& nome)
{
    QImage img = w->grab().toImage();
    img.save(PastaRetratos() + QLatin1Char('/') + nome + QStringLiteral(".png"));
    return img;
}

inline void SalvarRetrato(const QImage& img, const QString& nome)
{
    img.save(PastaRetratos() + QLatin1Char('/') + nome + QStringLiteral(".png"));
}

class AmbienteTela : public ::testing::Environment {
public:
    void SetUp() override
    {
        QFont f(QStringLiteral("DejaVu Sans"));
        f.setPixelSize(11);
        QApplication::setFont(f);
    }
};

// Include once per test binary (in one .cpp) to install the environment.
#define MESALTO_AMBIENTE_TELA                                                                      \
    static ::testing::Environment* const ambienteTela_ =                                         \
        ::testing::AddGlobalTestEnvironment(new ::mesalto::teste::AmbienteTela)

} // namespace mesalto::teste
