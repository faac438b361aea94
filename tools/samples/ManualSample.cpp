// Writes the user manual as the program makes it, for review: manual_sample OUT.pdf
#include "support/UserManual.h"

#include <QGuiApplication>
#include <cstdio>

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fputs("Utilizare: manual_sample FISIER.pdf\n", stderr);
        return 2;
    }
    if (!UserManual::build(QString::fromLocal8Bit(argv[1]))) {
        std::fprintf(stderr, "Nu am putut scrie %s\n", argv[1]);
        return 1;
    }
    return 0;
}
