/*
 * VK2M.EXE of the installer's payload: a stand-in for the compiler driver.
 *
 * It carries the folder field that the setup program fills in when it
 * installs the files: 250 bytes that start with the marker and are NUL
 * after it. Installed, the field holds the installation folder (at most
 * 249 characters and a NUL), which is where the compiler takes its headers
 * from. Run, the program prints the product text and that folder.
 *
 * The source is built with fixed options, without build identifiers or
 * file paths, so every build gives the same bytes.
 */
#include <stdio.h>
#include <string.h>

#define PRODUCT "VK2M FREE 1.8C"

/* Kept whole in the program's data: external, initialised, not const. */
__attribute__((used)) char vk2mFolderField[250] = "#DirMQ12j8XA";

/* The field as written by the setup program, or NULL while it still holds
 * the marker. The marker is tested without its first character, so that
 * the program text never holds a second copy of the whole marker. */
static const char *installedFolder(void)
{
    static char copy[sizeof vk2mFolderField];
    const volatile char *field = vk2mFolderField;
    size_t i;

    for (i = 0; i < sizeof copy; i++) copy[i] = field[i];
    copy[sizeof copy - 1] = '\0';
    if (copy[0] == '\0') return NULL;
    if (copy[0] == '#' && strcmp(copy + 1, "DirMQ12j8XA") == 0) return NULL;
    return copy;
}

static void banner(void)
{
    const char *folder = installedFolder();

    printf("%s - C compiler for the OM8 microcontrollers\n", PRODUCT);
    if (folder) {
        printf("Headers: %s\n", folder);
    } else {
        printf("Headers: not installed (run the setup program, or set VK2MINC)\n");
    }
}

static void usage(void)
{
    printf("usage: VK2M [options] file ...\n"
           "  -dDEVICE  compile for DEVICE      -oFILE   name of the hex file\n"
           "  -c        compile only            -S       write assembly\n"
           "  -l        listing file            -m       map file\n"
           "  -O0, -O1  optimisation            -IDIR    header folder\n"
           "  -DNAME    define a macro          -Wn      warning level\n"
           "  -v        release and folder      -h       this summary\n"
           "See OPTIONS.TXT in the folder above.\n");
}

int main(int argc, char **argv)
{
    int i;

    banner();
    if (argc < 2) return 4;
    for (i = 1; i < argc; i++) {
        if (strcmp(argv[i], "-v") == 0) return 0;
        if (strcmp(argv[i], "-h") == 0 || strcmp(argv[i], "-?") == 0) {
            usage();
            return 0;
        }
    }
    printf("This VK2M.EXE is the stand-in of the installer's payload; it compiles nothing.\n");
    return 4;
}
