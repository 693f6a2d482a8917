// The header of the built Corvessa.exe: what Windows reads from it before the program runs.
#include "platform/Win32.h"

#include <gtest/gtest.h>

#include <string.h>
#include <fstream>
#include <iterator>
#include <string>

namespace {

const char ProgramExe[] = CORVESSA_EXE;   // a Windows path, set by the build

TEST(ProgramImage, IsARelocatableTerminalServerAwareGuiProgramWithoutATimeStamp)
{
    std::ifstream file(ProgramExe, std::ios::binary);
    const std::string image{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    ASSERT_GE(image.size(), sizeof(IMAGE_DOS_HEADER)) << ProgramExe;
    IMAGE_DOS_HEADER dos;
    memcpy(&dos, image.data(), sizeof dos);
    ASSERT_EQ(IMAGE_DOS_SIGNATURE, dos.e_magic);
    ASSERT_GE(image.size(), dos.e_lfanew + sizeof(IMAGE_NT_HEADERS32));
    IMAGE_NT_HEADERS32 nt;
    memcpy(&nt, image.data() + dos.e_lfanew, sizeof nt);
    ASSERT_EQ((DWORD)IMAGE_NT_SIGNATURE, nt.Signature);
    EXPECT_EQ(IMAGE_FILE_MACHINE_I386, nt.FileHeader.Machine);
    ASSERT_EQ(IMAGE_NT_OPTIONAL_HDR32_MAGIC, nt.OptionalHeader.Magic);
    EXPECT_EQ(IMAGE_SUBSYSTEM_WINDOWS_GUI, nt.OptionalHeader.Subsystem);

    // Zero, so that the same sources link to the same bytes.
    EXPECT_EQ(0u, nt.FileHeader.TimeDateStamp);

    const struct {
        const char *flag;
        WORD bit;
    } wanted[] = {
        {"DYNAMIC_BASE (ASLR)", IMAGE_DLLCHARACTERISTICS_DYNAMIC_BASE},
        {"NX_COMPAT (DEP)", IMAGE_DLLCHARACTERISTICS_NX_COMPAT},
        {"TERMINAL_SERVER_AWARE", IMAGE_DLLCHARACTERISTICS_TERMINAL_SERVER_AWARE},
    };
    for (const auto &w : wanted)
        EXPECT_EQ(w.bit, nt.OptionalHeader.DllCharacteristics & w.bit) << w.flag;
    // ASLR moves only an image that keeps its relocations.
    EXPECT_EQ(0, nt.FileHeader.Characteristics & IMAGE_FILE_RELOCS_STRIPPED);
    EXPECT_NE(0u, nt.OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_BASERELOC].Size);
}

} // namespace
