#!/usr/bin/env python3
"""Lists the library's functions that only the tests reach.

A step that the tests call directly but that nothing in the plug-in, the library or the tools
calls is a step the system never takes: a display that never paints, a check that never runs.
This script builds a tree of its own (build-xref, GCC at -O0 with every function in a section
of its own, so that every call between functions leaves a relocation), reads the call graph
from the relocations of every object file and walks it from the real entry points: the tools'
and test host's main functions, the plug-in entries, and everything that data refers to
(virtual tables, tables of function pointers, static initialisers). It prints the functions
that test objects refer to and that walk never reaches, one a line:

    D  size  name    no code outside the tests refers to it at all
    I  size  name    only code that is itself never reached refers to it

Many entries are the framework's own interface (queries and helpers a plug-in built on it
would call) or hooks the tests observe through; the list is where to look, not a verdict.
Needs python3-pyelftools (Debian's package).
    scripts/test-only-steps.py [--no-build] [--min-size BYTES]
"""
import argparse
import os
import re
import subprocess
import sys
from collections import defaultdict
from multiprocessing import Pool

try:
    from elftools.elf.elffile import ELFFile
    from elftools.elf.relocation import RelocationSection
except ImportError:
    sys.exit("test-only-steps: needs pyelftools (apt-get install python3-pyelftools)")

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
TREE = os.path.join(ROOT, "build-xref")
ENTRY_POINTS = {"main", "GetPluginFactory", "VSTPluginMain", "ModuleEntry", "ModuleExit", "InitDll", "ExitDll"}
# Code that only the tests, benchmarks and fuzz targets hold, and libraries not ours.
TEST_PARTS = ("/tests/", "/bench/", "/fuzz/")
NOT_OURS = re.compile(r"std::|testing::|__gnu_cxx|\{lambda|RunGuarded<")


def build():
    flags = "-O0 -g0 -ffunction-sections"
    subprocess.run(["cmake", "-S", ROOT, "-B", TREE, "-G", "Ninja", "-DCMAKE_BUILD_TYPE=Debug",
                    f"-DCMAKE_C_FLAGS_DEBUG={flags}", f"-DCMAKE_CXX_FLAGS_DEBUG={flags}", "-DYLIB_PCH=ON"],
                   check=True, stdout=subprocess.DEVNULL)
    subprocess.run(["cmake", "--build", TREE, "-j", str(os.cpu_count() or 2)], check=True)


def read_object(path):
    """The object's sections by index, its function symbols and, for each section, the
    symbols (or sections) its relocations name."""
    with open(path, "rb") as f:
        elf = ELFFile(f)
        sections = [s.name for s in elf.iter_sections()]
        table = elf.get_section_by_name(".symtab")
        symbols = list(table.iter_symbols()) if table else []
        functions = []
        for s in symbols:
            if s["st_info"]["type"] == "STT_FUNC" and isinstance(s["st_shndx"], int):
                functions.append((s.name, s["st_info"]["bind"], sections[s["st_shndx"]], s["st_size"]))
        references = defaultdict(list)
        for section in elf.iter_sections():
            if isinstance(section, RelocationSection):
                source = sections[section["sh_info"]]
                for r in section.iter_relocations():
                    s = symbols[r["r_info_sym"]]
                    named = sections[s["st_shndx"]] if s["st_info"]["type"] == "STT_SECTION" else s.name
                    references[source].append(named)
    return path, functions, dict(references)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--no-build", action="store_true", help="read build-xref as it is")
    parser.add_argument("--min-size", type=int, default=40, help="leave out functions smaller than this (bytes at -O0)")
    args = parser.parse_args()
    if not args.no_build:
        build()
    objects = [os.path.join(d, f) for d, _, files in os.walk(TREE) for f in files if f.endswith(".o")]
    with Pool() as pool:
        parsed = pool.map(read_object, objects, chunksize=8)

    def is_test(path):
        return any(part in path[len(TREE):] for part in TEST_PARTS)

    # A node is a function's section (a constructor's or destructor's aliases share one);
    # a function local to its file is named with the file.
    section_of, names_of, size_of = {}, defaultdict(set), {}
    for path, functions, _ in parsed:
        if is_test(path):
            continue
        for name, bind, section, size in functions:
            if bind != "STB_LOCAL":
                node = section if section.startswith(".text.") else name
                section_of[name] = node
                names_of[node].add(name)
                size_of[node] = max(size_of.get(node, 0), size)

    calls, roots, used_by_tests, defined_by_tests = defaultdict(set), set(), set(), set()
    for path, functions, references in parsed:
        test = is_test(path)
        # A local alias of a global function (GCC's ".localalias") shares the global's section.
        global_sections = {section for _, bind, section, _ in functions if bind != "STB_LOCAL"}
        local = {name: section if section in global_sections else f"{path}:{section}"
                 for name, bind, section, _ in functions if bind == "STB_LOCAL"}
        if test:
            defined_by_tests |= {name for name, bind, _, _ in functions if bind == "STB_GLOBAL"}
        local_sections = {n for n in local.values() if n.startswith(path)}

        def node(named):
            name = named[len(".text."):] if named.startswith(".text.") else named
            if name in local:
                return local[name]
            return named if named in names_of else section_of.get(name, named)

        for source, targets in references.items():
            if source.startswith((".debug", ".eh_frame", ".rela")):
                continue
            here = f"{path}:{source}"
            source_node = here if here in local_sections else (source if source.startswith(".text.") else None)
            for target in map(node, targets):
                if test:
                    used_by_tests.add(target)
                elif source_node is None:
                    roots.add(target)  # data refers to it: a virtual table, a table of pointers
                elif source_node != target:
                    calls[source_node].add(target)
        if not test:
            roots |= {section_of.get(name, name) for name, _, _, _ in functions if name in ENTRY_POINTS}

    reached, pending = set(), list(roots)
    while pending:
        n = pending.pop()
        if n not in reached:
            reached.add(n)
            pending.extend(calls.get(n, ()))
    called = set().union(*calls.values()) | roots

    found = [n for n in used_by_tests if n in names_of and n not in reached and not names_of[n] & defined_by_tests
             and size_of.get(n, 0) >= args.min_size]
    shown = [min(names_of[n]) for n in found]
    demangled = subprocess.run(["c++filt"], input="\n".join(shown), capture_output=True, text=True,
                               check=True).stdout.splitlines()
    rows = sorted((d, "I" if n in called else "D", size_of[n]) for d, n in zip(demangled, found) if not NOT_OURS.search(d))
    for name, kind, size in rows:
        print(f"{kind}\t{size}\t{name}")
    print(f"{len(objects)} objects, {len(reached)} functions reached, {len(rows)} reached only by the tests",
          file=sys.stderr)


if __name__ == "__main__":
    main()
