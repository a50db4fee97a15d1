/*
 * Finds a function by reading the library's file rather than asking the dynamic linker, which sees
 * exported names only. The loaded copy supplies the base address, the file's symbol table the
 * offset, and their sum is the result.
 */
#include "support/LibrarySymbols.h"

#include <dlfcn.h>
#include <elf.h>
#include <fcntl.h>
#include <link.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>

void* FindLibraryFunction(const std::string& path, const char* name)
{
    // RTLD_NOLOAD yields a handle only if the library is already loaded. The dlclose below gives
    // back just this extra reference; map stays usable while the library's loader holds its own.
    void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_NOLOAD);
    if (!handle)
        return nullptr;
    link_map* map = nullptr;
    const bool mapped = dlinfo(handle, RTLD_DI_LINKMAP, &map) == 0;
    dlclose(handle);
    const int file = open(path.c_str(), O_RDONLY);
    struct stat info{};
    if (!mapped || file < 0 || fstat(file, &info) != 0)
    {
        if (file >= 0)
            close(file);
        return nullptr;
    }
    void* image = mmap(nullptr, size_t(info.st_size), PROT_READ, MAP_PRIVATE, file, 0);
    close(file);
    if (image == MAP_FAILED)
        return nullptr;
    const auto* bytes = static_cast<const uint8_t*>(image);
    const auto* header = reinterpret_cast<const Elf64_Ehdr*>(bytes);
    void* found = nullptr;
    if (std::memcmp(header->e_ident, ELFMAG, SELFMAG) == 0 && header->e_ident[EI_CLASS] == ELFCLASS64)
    {
        const auto* sections = reinterpret_cast<const Elf64_Shdr*>(bytes + header->e_shoff);
        for (int32_t s = 0; s < header->e_shnum && !found; ++s)
        {
            if (sections[s].sh_type != SHT_SYMTAB)
                continue;
            // sh_link of a symbol table is the index of the section holding its names.
            const char* names = reinterpret_cast<const char*>(bytes + sections[sections[s].sh_link].sh_offset);
            const auto* symbols = reinterpret_cast<const Elf64_Sym*>(bytes + sections[s].sh_offset);
            // Undefined symbols have value 0 and are skipped; the first match ends both loops.
            for (size_t k = 0; k < sections[s].sh_size / sizeof(Elf64_Sym) && !found; ++k)
                if (ELF64_ST_TYPE(symbols[k].st_info) == STT_FUNC && symbols[k].st_value != 0 &&
                    std::strcmp(names + symbols[k].st_name, name) == 0)
                    found = reinterpret_cast<void*>(map->l_addr + symbols[k].st_value);
        }
    }
    munmap(image, size_t(info.st_size));
    return found;
}
