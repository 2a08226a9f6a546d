// The program's windows are built from the files of this folder.
